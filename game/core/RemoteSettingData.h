#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

// The egg economy's tuning values, fetched at boot (see RemoteSettings).
class RemoteSettingData {
public:
    // Name of the record type: the preference key of the stored reply.
    static constexpr const char* TypeName = "RemoteSettingData";

    // Claws added by one claw purchase.
    std::int32_t jizhua_pread = 3;
    // Seconds for one egg to regrow; also the divisor for eggs regrown while the app was away.
    std::int32_t egg_create_time = 30;
    // Carried in the record; nothing reads it.
    std::int32_t egg_pread = 20;
    // Eggs regrow chicken_prop_pread to the power chickenLevel times faster.
    float chicken_prop_pread = 1.1f;
    // Most eggs the player can hold.
    std::int32_t max_egg = 25;

    // Reads the settings object: missing keys keep their defaults, other keys are ignored. A value
    // that is not a number of the field's type, or that would break the game (egg_create_time and
    // max_egg below 1, jizhua_pread or egg_pread below 0, chicken_prop_pread not above 0), keeps
    // its default too, and the reason, naming the key, is added to `unusable`. Throws
    // std::runtime_error only when `settings` is not an object.
    static RemoteSettingData FromJson(const nlohmann::json& settings, std::vector<std::string>& unusable);
};

}  // namespace game
