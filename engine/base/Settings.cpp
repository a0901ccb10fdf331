#include "engine/base/Settings.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/base/Files.h"
#include "engine/base/JsonText.h"

namespace ec {
namespace {

// No server is configured by default, so a run without --config sends nothing over the network:
// the settings come from the stored reply or the defaults, the reports go to a local file.
constexpr const char* kDefaultSettingsBaseUrl = "";
constexpr double kDefaultRequestTimeoutSeconds = 2000.0;
constexpr const char* kDefaultLogProject = "eggcourier";
constexpr const char* kDefaultLogDomain = "";

std::runtime_error KeyError(const std::string& source, const std::string& key, const std::string& problem) {
    return std::runtime_error("settings " + source + ": \"" + key + "\" " + problem);
}

}  // namespace

Settings::Settings()
    : values_({{"settings_base_url", kDefaultSettingsBaseUrl},
               {"request_timeout_s", kDefaultRequestTimeoutSeconds},
               {"log_project", kDefaultLogProject},
               {"log_domain", kDefaultLogDomain},
               {"log_base_url", ""}}),
      source_("(defaults)") {
    ReadKnownKeys();
}

Settings Settings::FromFile(const std::string& path) {
    std::optional<std::string> text = Files::ReadText(path);
    if (!text) throw std::runtime_error("settings " + path + ": cannot read the file");
    return FromText(*text, path);
}

Settings Settings::FromText(const std::string& text, const std::string& source) {
    nlohmann::json object;
    try {
        object = JsonText::Parse(text);
    } catch (const JsonTextError& error) {
        throw std::runtime_error("settings " + source + ": " + error.what());
    }
    if (!object.is_object()) throw std::runtime_error("settings " + source + ": must be a JSON object");
    Settings settings;
    settings.source_ = source;
    settings.Apply(object);
    return settings;
}

void Settings::Apply(const nlohmann::json& object) {
    for (const char* key : {"settings_base_url", "log_project", "log_domain", "log_base_url"}) {
        const auto found = object.find(key);
        if (found != object.end() && !found->is_string()) throw KeyError(source_, key, "must be a text");
    }
    const auto timeout = object.find("request_timeout_s");
    if (timeout != object.end()) {
        if (!timeout->is_number()) throw KeyError(source_, "request_timeout_s", "must be a number");
        const double seconds = timeout->get<double>();
        if (!(seconds > 0.0) || !std::isfinite(seconds))
            throw KeyError(source_, "request_timeout_s", "must be a positive number of seconds");
    }
    // The object is within JsonText's depth bound, so this copy cannot recurse deeply.
    values_.update(object);
    ReadKnownKeys();
}

void Settings::ReadKnownKeys() {
    settingsBaseUrl_ = values_.at("settings_base_url").get<std::string>();
    requestTimeoutSeconds_ = values_.at("request_timeout_s").get<double>();
    logProject_ = values_.at("log_project").get<std::string>();
    logDomain_ = values_.at("log_domain").get<std::string>();
    logBaseUrl_ = values_.at("log_base_url").get<std::string>();
}

bool Settings::Has(const std::string& key) const { return values_.contains(key); }

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    if (!found->is_string()) throw KeyError(source_, key, "must be a text");
    return found->get<std::string>();
}

double Settings::GetNumber(const std::string& key, double fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    if (!found->is_number()) throw KeyError(source_, key, "must be a number");
    return found->get<double>();
}

namespace {
Settings& CurrentSettings() {
    static Settings settings;
    return settings;
}
}  // namespace

const Settings& Settings::Current() { return CurrentSettings(); }

void Settings::SetCurrent(const Settings& settings) { CurrentSettings() = settings; }

}  // namespace ec
