#pragma once

#include <string>
#include <utility>
#include <variant>

namespace ec {

class Object;

// The one optional argument of a named message or operation call: none, int, float, bool, text or
// an object (a GameObject or component; may be null).
class MessageArg {
public:
    enum class Kind { None, Int, Float, Bool, String, Object };

    MessageArg() = default;
    // Implicit, so that arguments read like plain values; a double literal becomes a float.
    MessageArg(int value) : value_(value) {}
    MessageArg(float value) : value_(value) {}
    MessageArg(double value) : value_(static_cast<float>(value)) {}
    MessageArg(bool value) : value_(value) {}
    MessageArg(std::string value) : value_(std::move(value)) {}
    MessageArg(const char* value) : value_(std::string(value)) {}
    MessageArg(Object* value) : value_(value) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    int AsInt() const { return std::get<int>(value_); }
    float AsFloat() const { return std::get<float>(value_); }
    bool AsBool() const { return std::get<bool>(value_); }
    const std::string& AsString() const { return std::get<std::string>(value_); }
    Object* AsObject() const { return std::get<Object*>(value_); }

    static const char* KindName(Kind kind);

private:
    std::variant<std::monostate, int, float, bool, std::string, Object*> value_;
};

}  // namespace ec
