/*
 * Walks a parsed JSON document and converts its values to C++ types, checking each one first. A
 * reader wraps one value; Field and Items return child readers that refer into the same document
 * and carry a longer place. Bool, Number, Whole and Text end the walk, and their failed checks all
 * throw through Fail.
 */
#include "engine/animation/AnimationJson.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/base/JsonText.h"

namespace ec {

nlohmann::json AnimationJson::ParseDocument(const std::string& text, const std::string& source) {
    try {
        return JsonText::Parse(text);
    } catch (const JsonTextError& error) {
        throw std::runtime_error(source + ": " + error.what());
    }
}

AnimationJson::AnimationJson(const nlohmann::json& value, std::string source, std::string place)
    : value_(value), source_(std::move(source)), place_(std::move(place)) {}

void AnimationJson::Fail(const std::string& what) const {
    throw std::runtime_error(source_ + ": " + (place_.empty() ? "" : place_ + ": ") + what);
}

void AnimationJson::ExpectObject(std::initializer_list<const char*> known) const {
    if (!value_.is_object()) Fail("expected an object");
    // An unknown key does exist in the object, so Field succeeds and only lends its place: "sped"
    // inside "states[2]" reports "states[2].sped: unknown key".
    for (const auto& item : value_.items()) {
        bool found = false;
        for (const char* key : known) found = found || item.key() == key;
        if (!found) Field(item.key().c_str()).Fail("unknown key");
    }
}

bool AnimationJson::Has(const char* key) const { return value_.is_object() && value_.contains(key); }

AnimationJson AnimationJson::Field(const char* key) const {
    const std::string place = place_.empty() ? key : place_ + "." + key;
    // The throwaway reader carries the child's place, so the error names the absent key rather
    // than its parent. A value that is not an object also ends here, as "missing".
    if (!Has(key)) AnimationJson(value_, source_, place).Fail("missing");
    return AnimationJson(value_.at(key), source_, place);
}

std::vector<AnimationJson> AnimationJson::Items() const {
    if (!value_.is_array()) Fail("expected a list");
    std::vector<AnimationJson> items;
    items.reserve(value_.size());
    for (size_t i = 0; i < value_.size(); ++i)
        items.emplace_back(value_[i], source_, place_ + "[" + std::to_string(i) + "]");
    return items;
}

bool AnimationJson::Bool() const {
    if (!value_.is_boolean()) Fail("expected true or false");
    return value_.get<bool>();
}

float AnimationJson::Number() const {
    if (!value_.is_number()) Fail("expected a number");
    const double number = value_.get<double>();
    // Checked as a double, because narrowing a value beyond float's range, such as 1e39, is
    // undefined.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        Fail("number out of range");
    return static_cast<float>(number);
}

int AnimationJson::Whole() const {
    if (!value_.is_number_integer()) Fail("expected a whole number");
    // Unsigned values are compared as unsigned: 18446744073709551615 read as signed would become
    // -1 and pass the range check.
    const bool fits = value_.is_number_unsigned()
                          ? value_.get<unsigned long long>() <=
                                static_cast<unsigned long long>(std::numeric_limits<int>::max())
                          : value_.get<long long>() >= std::numeric_limits<int>::min() &&
                                value_.get<long long>() <= std::numeric_limits<int>::max();
    if (!fits) Fail("whole number out of range");
    return static_cast<int>(value_.get<long long>());
}

std::string AnimationJson::Text() const {
    if (!value_.is_string() || value_.get_ref<const std::string&>().empty()) Fail("expected a text");
    return value_.get<std::string>();
}

}  // namespace ec
