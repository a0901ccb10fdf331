/*
 * Converts JSON values to C++ types, refusing a wrong type or an out-of-range value instead of
 * coercing it. Find reports absence as nullptr and Require turns that into an error; the
 * conversions take the found value plus a name used only in the error text. Both integer reads
 * share one template and differ only in width and message.
 */
#include "game/core/JsonFields.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace game {

namespace {

template <typename Integer>
Integer AsInteger(const nlohmann::json& value, const std::string& name, const char* what) {
    constexpr auto lowest = std::numeric_limits<Integer>::min();
    constexpr auto highest = std::numeric_limits<Integer>::max();
    // Has to come first: is_number_integer is also true for unsigned values, and a number above
    // the int64 range would wrap there.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(highest)) return static_cast<Integer>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= lowest && number <= highest) return static_cast<Integer>(number);
    } else if (value.is_number_float()) {
        // 3.0 passes and 3.5 does not. For 32 bits 2147483647.0 fits while 2147483648.0 is
        // refused; NaN and infinities fail too, so the cast stays in range.
        const double number = value.get<double>();
        // The bounds are powers of two, exact as doubles; the upper one is excluded.
        if (std::trunc(number) == number && number >= static_cast<double>(lowest) &&
            number < -static_cast<double>(lowest)) {
            return static_cast<Integer>(number);
        }
    }
    throw std::runtime_error(name + " must be " + what);
}

}  // namespace

const nlohmann::json* JsonFields::Find(const nlohmann::json& object, const std::string& key) {
    const auto found = object.find(key);
    // On a value that is not an object find yields end(), so that too counts as absent. The
    // pointer refers into `object` and must not outlive it.
    return found == object.end() ? nullptr : &*found;
}

const nlohmann::json& JsonFields::Require(const nlohmann::json& object, const std::string& key) {
    const auto* value = Find(object, key);
    if (value == nullptr) throw std::runtime_error(key + " is missing");
    return *value;
}

std::int32_t JsonFields::AsInt32(const nlohmann::json& value, const std::string& name) {
    return AsInteger<std::int32_t>(value, name, "a 32-bit integer");
}

std::int64_t JsonFields::AsInt64(const nlohmann::json& value, const std::string& name) {
    return AsInteger<std::int64_t>(value, name, "a 64-bit integer");
}

float JsonFields::AsFloat(const nlohmann::json& value, const std::string& name) {
    if (value.is_number()) {
        // A double such as 1e39 narrows to infinity, which the next check refuses.
        const auto number = static_cast<float>(value.get<double>());
        if (std::isfinite(number)) return number;
    }
    throw std::runtime_error(name + " must be a finite 32-bit number");
}

bool JsonFields::AsBool(const nlohmann::json& value, const std::string& name) {
    if (!value.is_boolean()) throw std::runtime_error(name + " must be true or false");
    return value.get<bool>();
}

std::string JsonFields::AsString(const nlohmann::json& value, const std::string& name) {
    if (!value.is_string()) throw std::runtime_error(name + " must be a text");
    return value.get<std::string>();
}

}  // namespace game
