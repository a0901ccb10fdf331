/*
 * Reports game events as query parameters on one prepared URL. Init settles the session, player
 * and login values and builds that URL, and each SendEvent overload turns its value into text for
 * Send. Send rewrites the event and data parameters, then either fetches the URL or writes it as a
 * tracking record, depending on whether a log service is configured. Init has to run first, since
 * Send has no URL to fill before it.
 */
#include "game/services/AliAnalytic.h"

#include <cmath>
#include <exception>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/TrackingRecord.h"
#include "game/core/GameSettings.h"
#include "game/core/Singleton.h"
#include "game/services/EngineAnalyticServices.h"

namespace game {

namespace {

// A day-of-year text as written by Init: 1 to 366 in decimal digits; 0 for anything else.
std::int32_t DayNumber(const std::string& text) {
    // Three digits are enough for 366, and the limit also keeps the sum below from overflowing.
    if (text.empty() || text.size() > 3) return 0;
    std::int32_t day = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        // "045" gives 0, 4, then 45; "400" passes the digit test but falls outside the range and
        // becomes 0.
        day = day * 10 + (c - '0');
    }
    return day >= 1 && day <= 366 ? day : 0;
}

// The shared reporter with the engine's services it reports through, made and destroyed together.
struct SharedReporter : Singleton<SharedReporter> {
    // Delegates so that the domain and base URL both come from the same settings object.
    SharedReporter() : SharedReporter(GameSettings::Current()) {}
    explicit SharedReporter(const GameSettings& settings)
        : reporter(services, settings.LogDomain(), settings.LogBaseUrl()) {}

    // Must be declared before the reporter, which keeps a reference to it: members are built in
    // this order and destroyed in reverse.
    EngineAnalyticServices services;
    AliAnalytic reporter;
};

}  // namespace

AliAnalytic& AliAnalytic::Instance() { return SharedReporter::Instance().reporter; }

// The flag tests the members, not the parameters, which have been moved from by then; both texts
// must therefore be declared before it in the class. Either one being non-empty is enough to count
// as configured.
AliAnalytic::AliAnalytic(AnalyticServices& services, std::string logDomain, std::string logBaseUrl)
    : services_(services),
      logDomain_(std::move(logDomain)),
      logBaseUrl_(std::move(logBaseUrl)),
      logServiceConfigured_(!logDomain_.empty() || !logBaseUrl_.empty()) {}

void AliAnalytic::Init(const std::string& appId, const std::string& group, const std::string& engine,
                       const std::string& platform, const std::string& cversion, const std::string& channel) {
    // A full base URL wins over the domain. Otherwise group and domain are joined with nothing
    // between them, so any separating dot must be in one of the two. With neither set, BASE_URL
    // keeps its value.
    if (logServiceConfigured_) BASE_URL = logBaseUrl_.empty() ? "https://" + group + logDomain_ : logBaseUrl_;
    this->appId = appId;
    this->engine = engine;
    this->platform = platform;
    this->cversion = cversion;
    this->channel = channel;

    // Widened before multiplying, because a 32-bit product would overflow from 2148 upwards; a
    // random 3 shifts the time by 3,000,000.
    const std::int64_t spread = static_cast<std::int64_t>(services_.RandomInt()) * 1'000'000;
    sid = std::to_string(services_.UtcFileTime() + spread);

    pid = services_.GetString(PID_KEY);
    // The first run builds the player id from the app id and that run's session id and stores it;
    // later runs read it back, so it outlives the session.
    if (pid.empty()) {
        pid = appId + sid;
        services_.SetString(PID_KEY, pid);
    }

    const std::int32_t today = services_.LocalDayOfYear();
    const std::int32_t firstDay = FirstLoginDay(today);
    firstLoginDate = std::to_string(firstDay);

    daysFromFirstLogin = services_.GetInt(DAYS_FROM_FIRST_LOGIN_KEY);
    if (daysFromFirstLogin == 0) {
        daysFromFirstLogin = today - firstDay + 1;
        services_.SetInt(DAYS_FROM_FIRST_LOGIN_KEY, daysFromFirstLogin);
    }

    URL url(BASE_URL, LOG_REPORT_PATH);
    url.setQuery("version", VERSION);
    url.setQuery("APIVersion", "0.6.0");
    url.setQuery("fingerprintId", sid);
    url.setQuery("createdAt", firstLoginDate);
    url.setQuery("loginDays", std::to_string(daysFromFirstLogin));
    url.setQuery("channel", channel);
    url.setQuery("appid", appId);
    url.setQuery("engine", engine);
    url.setQuery("platform", platform);
    url.setQuery("cversion", cversion);
    url.setQuery("playerId", pid);
    // Empty until Send fills in both parameters for the event being reported.
    url.setQuery("event", "");
    url.setQuery("data", "");
    // Assigned last, so if a step above throws during a first Init, Send still sees no URL and
    // logs an error.
    logReportUrl = std::move(url);
}

// A stored text that DayNumber rejects counts as missing and is overwritten with today, so the
// result comes from a valid stored day or from the caller.
std::int32_t AliAnalytic::FirstLoginDay(std::int32_t today) {
    const std::int32_t stored = DayNumber(services_.GetString(FIRST_LOGIN_DATE_KEY));
    if (stored != 0) return stored;
    services_.SetString(FIRST_LOGIN_DATE_KEY, std::to_string(today));
    return today;
}

// The empty data is sent on purpose through Send, as it replaces the value left in the shared URL
// by the previous event.
void AliAnalytic::SendEvent(const std::string& evname) { Send(evname, ""); }

void AliAnalytic::SendEvent(const std::string& evname, std::int32_t ev) { Send(evname, std::to_string(ev)); }

void AliAnalytic::SendEvent(const std::string& evname, float ev) { Send(evname, FloatText(ev)); }

void AliAnalytic::SendEvent(const std::string& evname, const std::string& ev) { Send(evname, ev); }

// Gives the same text whatever the program's locale: a point for decimals, up to seven significant
// digits and a capital E. So 1.5 becomes "1.5" and 10000000 becomes "1E+07". NaN and the
// infinities are spelled out first, since streams write them differently.
std::string AliAnalytic::FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::setprecision(7) << value;
    std::string text = out.str();
    const auto exponent = text.find('e');
    if (exponent != std::string::npos) text[exponent] = 'E';
    return text;
}

// Standard exceptions end here as a log entry, so a failed report does not interrupt the game code
// that sent it. This includes the call made before Init.
void AliAnalytic::Send(const std::string& evname, const std::string& data) {
    try {
        if (!logReportUrl) throw std::logic_error("AliAnalytic.SendEvent is called before Init");
        logReportUrl->ChangeQuery("event", evname);
        logReportUrl->ChangeQuery("data", data);
        // Without a log service the finished URL is only recorded, and no request is made.
        if (!logServiceConfigured_) {
            services_.Record(ec::TrackingRecord::Line(logReportUrl->ToString()));
            return;
        }
        // The callback captures nothing, so it does not depend on the reporter still existing when
        // the reply arrives.
        services_.Get(logReportUrl->ToString(), [](bool succeeded, const std::string& reply) {
            if (succeeded) {
                ec::Log::Info("GET:" + reply);
            } else {
                ec::Log::Error("WebClient异步GET发生错误！");
            }
        });
    } catch (const std::exception& error) {
        ec::Log::Error(error.what());
    }
}

}  // namespace game
