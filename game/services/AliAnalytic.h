#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/services/AnalyticServices.h"
#include "game/services/URL.h"

namespace game {

// Reports player events to the hosted log service: each event is one background GET of the
// report URL, whose query carries the identification values and the event's name and data (or,
// with no log service configured, one line of a local file).
// Sending never waits and never throws; what goes wrong is written to the log.
class AliAnalytic {
public:
    static constexpr const char* VERSION = "1.4.0";
    static constexpr const char* LOG_REPORT_PATH = "/logstores/log/track";
    static constexpr const char* FIRST_LOGIN_DATE_KEY = "FIRST_LOGIN_DATE";
    static constexpr const char* PID_KEY = "PID_KEY";
    static constexpr const char* DAYS_FROM_FIRST_LOGIN_KEY = "DAYS_FROM_FIRST_LOGIN";

    // `logDomain` is the log service's regional domain, beginning with a dot; a non-empty
    // `logBaseUrl` (scheme and host) replaces "https://" + group + logDomain. With both empty no
    // log service is configured: BASE_URL stays empty and each report becomes one line of the
    // local report file (ec::TrackingRecord's format) instead of a GET. `services` must outlive
    // the reporter.
    AliAnalytic(AnalyticServices& services, std::string logDomain, std::string logBaseUrl);

    // The shared reporter of the run, made on first use with the engine's services and the log
    // domain and base URL of GameSettings::Current(); a service of GameServices, so after a reset
    // the next use makes a new one from the settings then current. Main thread only.
    static AliAnalytic& Instance();

    // Sets the identification values (reading and storing the player id, first-start day and
    // login-day count) and builds the report URL with its thirteen parameters.
    void Init(const std::string& appId, const std::string& group, const std::string& engine,
              const std::string& platform, const std::string& cversion, const std::string& channel);

    // Sends the event with no data, an integer, a float (general format, at most 7 significant
    // digits) or a text as "data". Before Init it logs an error and sends nothing.
    void SendEvent(const std::string& evname);
    void SendEvent(const std::string& evname, std::int32_t ev);
    void SendEvent(const std::string& evname, float ev);
    void SendEvent(const std::string& evname, const std::string& ev);

    // The data text of a float event: 7 significant digits, trailing zeros dropped ("10.01667",
    // "1.234568E+07", "NaN").
    static std::string FloatText(float value);

    // Scheme and host of the report URL; empty when no log service is configured.
    std::string BASE_URL;
    std::string appId;
    std::string engine;
    std::string platform;
    std::string cversion;
    std::string channel;
    std::string sid;
    std::string pid;
    std::string firstLoginDate;
    std::int32_t daysFromFirstLogin = 0;
    // Empty until Init.
    std::optional<URL> logReportUrl;

private:
    void Send(const std::string& evname, const std::string& data);
    // The stored first-start day, or today's (stored) when there is none or it is not a day number.
    std::int32_t FirstLoginDay(std::int32_t today);

    AnalyticServices& services_;
    std::string logDomain_;
    std::string logBaseUrl_;
    bool logServiceConfigured_;
};

}  // namespace game
