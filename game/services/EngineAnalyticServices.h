#pragma once

#include <cstdint>
#include <string>

#include "game/services/AnalyticServices.h"

namespace game {

// The engine's side of analytics: ec::Preferences, the system clock, ec::Random (so that --seed
// makes run ids repeatable), background GETs through the installed ec::HttpClient and a report
// file in the data folder.
class EngineAnalyticServices : public AnalyticServices {
public:
    std::string GetString(const std::string& key) override;
    void SetString(const std::string& key, const std::string& value) override;
    std::int32_t GetInt(const std::string& key) override;
    void SetInt(const std::string& key, std::int32_t value) override;

    std::int64_t UtcFileTime() override;
    std::int32_t LocalDayOfYear() override;
    std::int32_t RandomInt() override;

    // Throws std::logic_error when no HTTP client is installed, and what HttpClient::Get throws
    // for an address it cannot request.
    void Get(const std::string& url, Completion done) override;
    // Appends to kReportFile in the data folder (bounded: see ec::LineFile).
    void Record(const std::string& line) override;

    // The local report file, in the data folder.
    static constexpr const char* kReportFile = "analytics.log";
};

}  // namespace game
