/*
 * Builds the tuning record by starting from the defaults and overwriting one field per usable
 * value. Each field has its own read, so a bad value costs only that field; its error text is
 * appended to `unusable` in the order of the calls in FromJson.
 */
#include "game/core/RemoteSettingData.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "game/core/JsonFields.h"

namespace game {

namespace {

// Reads one value into `field`; a value the game cannot use leaves the field at its default and
// adds the reason to `unusable`.
template <typename Read>
void ReadValue(const nlohmann::json& settings, const char* key, std::vector<std::string>& unusable,
               Read read) {
    // A null value counts as present: it reaches `read` and is reported, unlike an absent key.
    const auto* value = JsonFields::Find(settings, key);
    if (value == nullptr) return;
    try {
        // `read` has to throw before it assigns, or the default would be lost.
        read(*value);
    } catch (const std::exception& error) {
        unusable.push_back(error.what());
    }
}

void ReadAtLeast(const nlohmann::json& settings, const char* key, std::int32_t minimum, std::int32_t& field,
                 std::vector<std::string>& unusable) {
    ReadValue(settings, key, unusable, [&](const nlohmann::json& value) {
        // Held in a local until checked: max_egg 0 throws, ReadValue catches it, and the field
        // stays 25.
        const std::int32_t number = JsonFields::AsInt32(value, key);
        if (number < minimum) {
            throw std::runtime_error(std::string(key) + " must be at least " + std::to_string(minimum));
        }
        field = number;
    });
}

}  // namespace

RemoteSettingData RemoteSettingData::FromJson(const nlohmann::json& settings,
                                              std::vector<std::string>& unusable) {
    if (!settings.is_object()) throw std::runtime_error("the settings must be a JSON object");
    RemoteSettingData data;
    ReadAtLeast(settings, "jizhua_pread", 0, data.jizhua_pread, unusable);
    ReadAtLeast(settings, "egg_create_time", 1, data.egg_create_time, unusable);
    ReadAtLeast(settings, "egg_pread", 0, data.egg_pread, unusable);
    ReadValue(settings, "chicken_prop_pread", unusable, [&](const nlohmann::json& value) {
        const float factor = JsonFields::AsFloat(value, "chicken_prop_pread");
        // 1e-60 is positive in the JSON but narrows to a float of 0, so it is refused here.
        if (!(factor > 0.0f)) throw std::runtime_error("chicken_prop_pread must be above 0");
        data.chicken_prop_pread = factor;
    });
    ReadAtLeast(settings, "max_egg", 1, data.max_egg, unusable);
    return data;
}

}  // namespace game
