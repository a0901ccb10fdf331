#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ec {

// A value inside an animation content file together with its place ("states[2].clip"), so that
// every reading error names the file and the place: "<source>: <place>: <what>".
// Holds a reference to the parsed document, which must outlive it.
class AnimationJson {
public:
    // The parsed document; a syntax error throws std::runtime_error naming `source`.
    static nlohmann::json ParseDocument(const std::string& text, const std::string& source);

    AnimationJson(const nlohmann::json& value, std::string source, std::string place = "");

    [[noreturn]] void Fail(const std::string& what) const;

    // Checks that this is an object whose keys are all in `known` (typos are errors, not ignored).
    void ExpectObject(std::initializer_list<const char*> known) const;
    bool Has(const char* key) const;
    // The value under `key`; fails with "missing" when it is absent.
    AnimationJson Field(const char* key) const;
    // The entries of a list; fails when this is not a list.
    std::vector<AnimationJson> Items() const;

    bool Bool() const;
    // A finite number that fits a float.
    float Number() const;
    // A whole number that fits an int (2.0 is not one).
    int Whole() const;
    // A non-empty text.
    std::string Text() const;

    const nlohmann::json& Value() const { return value_; }
    const std::string& Source() const { return source_; }
    const std::string& Place() const { return place_; }

private:
    const nlohmann::json& value_;
    std::string source_;
    std::string place_;
};

}  // namespace ec
