#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace ec {

// The run's settings: the JSON object given with `--config FILE` over built-in defaults that
// configure no server, so that a run nobody configured sends nothing over the network. Keys the file does not name keep their defaults; keys the engine does not know
// are kept so that later features can read them.
class Settings {
public:
    // Built-in defaults only.
    Settings();

    // Reads a JSON object from the file; throws std::runtime_error naming the file (and the key, for
    // a value of the wrong type) when it cannot be read or parsed, or nests deeper than JsonText
    // allows.
    static Settings FromFile(const std::string& path);
    // As FromFile, for text already read; `source` names it in error messages.
    static Settings FromText(const std::string& text, const std::string& source);

    // The remote-settings request address up to and including "appid="; empty (the default) when
    // no settings server is configured.
    const std::string& SettingsBaseUrl() const { return settingsBaseUrl_; }
    // Time-out of the remote-settings request, in seconds.
    double RequestTimeoutSeconds() const { return requestTimeoutSeconds_; }
    // The analytics host is "https://" + LogProject() + LogDomain() unless LogBaseUrl() is set.
    // With both LogDomain() and LogBaseUrl() empty (the default) no log service is configured.
    const std::string& LogProject() const { return logProject_; }
    const std::string& LogDomain() const { return logDomain_; }
    const std::string& LogBaseUrl() const { return logBaseUrl_; }

    bool Has(const std::string& key) const;
    // Any key's value, or `fallback` when absent; throws naming the key when it holds another type.
    std::string GetString(const std::string& key, const std::string& fallback) const;
    double GetNumber(const std::string& key, double fallback) const;

    // The process-wide settings of this run (defaults until SetCurrent). Set once at start-up,
    // before other threads read it.
    static const Settings& Current();
    static void SetCurrent(const Settings& settings);

private:
    // Checks the known keys' types, then merges `object` over the current values.
    void Apply(const nlohmann::json& object);
    void ReadKnownKeys();

    nlohmann::json values_;
    std::string source_;
    std::string settingsBaseUrl_;
    double requestTimeoutSeconds_;
    std::string logProject_;
    std::string logDomain_;
    std::string logBaseUrl_;
};

}  // namespace ec
