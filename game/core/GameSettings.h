#pragma once

#include <string>
#include <vector>

#include "engine/base/Settings.h"

namespace game {

// The game's keys of the run's settings (`--config FILE`) and their defaults, which configure no
// server, so that a run nobody configured sends nothing over the network.
class GameSettings {
public:
    // The keys and the form of their values, checked when the file is read.
    static const std::vector<ec::Settings::Key>& Keys();

    // The values of `settings`, the defaults for keys it does not name; throws std::runtime_error
    // naming the key when it holds a value of another type.
    explicit GameSettings(const ec::Settings& settings);
    // Of ec::Settings::Current().
    static GameSettings Current();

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

private:
    std::string settingsBaseUrl_;
    double requestTimeoutSeconds_;
    std::string logProject_;
    std::string logDomain_;
    std::string logBaseUrl_;
};

}  // namespace game
