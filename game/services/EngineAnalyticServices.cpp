#include "game/services/EngineAnalyticServices.h"

#include <chrono>
#include <limits>
#include <utility>

#include "engine/base/DataFolder.h"
#include "engine/base/LineFile.h"
#include "engine/base/Preferences.h"
#include "engine/base/Random.h"
#include "engine/net/HttpClient.h"
#include "game/services/WallClock.h"

namespace game {

std::string EngineAnalyticServices::GetString(const std::string& key) {
    return ec::Preferences::GetString(key, "");
}

void EngineAnalyticServices::SetString(const std::string& key, const std::string& value) {
    ec::Preferences::SetString(key, value);
}

std::int32_t EngineAnalyticServices::GetInt(const std::string& key) {
    return ec::Preferences::GetInt(key, 0);
}

void EngineAnalyticServices::SetInt(const std::string& key, std::int32_t value) {
    ec::Preferences::SetInt(key, value);
}

std::int64_t EngineAnalyticServices::UtcFileTime() {
    return WallClock::UtcFileTime(std::chrono::system_clock::now());
}

std::int32_t EngineAnalyticServices::LocalDayOfYear() {
    return WallClock::LocalDayOfYear(std::chrono::system_clock::now());
}

std::int32_t EngineAnalyticServices::RandomInt() {
    return ec::Random::Range(0, std::numeric_limits<std::int32_t>::max());
}

void EngineAnalyticServices::Get(const std::string& url, Completion done) {
    // The completion moves into the response handler, since the reply arrives after this call has
    // returned. The body is passed on even when `ok` is false, so a receiver must look at the flag
    // first.
    ec::HttpClient::Current().Get(
        url, ec::HttpRequestOptions(),
        [done = std::move(done)](const ec::HttpResponse& response) { done(response.ok, response.body); });
}

void EngineAnalyticServices::Record(const std::string& line) {
    ec::LineFile::Append(ec::DataFolder::Path(kReportFile), line);
}

}  // namespace game
