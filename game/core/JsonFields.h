#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

// Strict reads of JSON values for the game's data files. Each conversion throws
// std::runtime_error naming `name` when the value has another type or does not fit.
class JsonFields {
public:
    // The member `key` of `object`, or nullptr when it is absent.
    static const nlohmann::json* Find(const nlohmann::json& object, const std::string& key);
    // The member `key` of `object`; throws when it is absent.
    static const nlohmann::json& Require(const nlohmann::json& object, const std::string& key);

    // An integer, or a floating-point number without a fractional part, within 32 bits.
    static std::int32_t AsInt32(const nlohmann::json& value, const std::string& name);
    static std::int64_t AsInt64(const nlohmann::json& value, const std::string& name);
    // Any number whose 32-bit float is finite.
    static float AsFloat(const nlohmann::json& value, const std::string& name);
    static bool AsBool(const nlohmann::json& value, const std::string& name);
    static std::string AsString(const nlohmann::json& value, const std::string& name);
};

}  // namespace game
