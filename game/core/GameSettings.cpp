/*
 * Declares which settings keys the game accepts and reads their values, with a fallback for each.
 * Keys goes into the application description, and the constructor looks up the same names.
 */
#include "game/core/GameSettings.h"

namespace game {

namespace {

// Each name is used twice below, in Keys with its kind and in the constructor with its fallback; a
// new setting needs both.
constexpr const char* kSettingsBaseUrl = "settings_base_url";
constexpr const char* kRequestTimeout = "request_timeout_s";
constexpr const char* kLogProject = "log_project";
constexpr const char* kLogDomain = "log_domain";
constexpr const char* kLogBaseUrl = "log_base_url";

// No server is configured by default: the settings come from the stored reply or the defaults,
// the reports go to a local file.
constexpr double kDefaultRequestTimeoutSeconds = 2000.0;
constexpr const char* kDefaultLogProject = "eggcourier";

}  // namespace

const std::vector<ec::Settings::Key>& GameSettings::Keys() {
    using Kind = ec::Settings::Key::Kind;
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<ec::Settings::Key> keys = {
        {kSettingsBaseUrl, Kind::Text}, {kRequestTimeout, Kind::PositiveNumber},
        {kLogProject, Kind::Text},      {kLogDomain, Kind::Text},
        {kLogBaseUrl, Kind::Text},
    };
    return keys;
}

GameSettings::GameSettings(const ec::Settings& settings)
    : settingsBaseUrl_(settings.GetString(kSettingsBaseUrl, "")),
      requestTimeoutSeconds_(settings.GetNumber(kRequestTimeout, kDefaultRequestTimeoutSeconds)),
      logProject_(settings.GetString(kLogProject, kDefaultLogProject)),
      logDomain_(settings.GetString(kLogDomain, "")),
      logBaseUrl_(settings.GetString(kLogBaseUrl, "")) {}

// Reads the engine's settings afresh on every call; nothing is cached here.
GameSettings GameSettings::Current() { return GameSettings(ec::Settings::Current()); }

}  // namespace game
