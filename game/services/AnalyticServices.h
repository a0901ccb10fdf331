#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace game {

// What AliAnalytic needs from its surroundings: stored preferences, the clock, a random draw, a
// background HTTP GET and a local report file. The game passes the engine's; tests pass fakes.
class AnalyticServices {
public:
    // `succeeded` is false for a network or HTTP error; `reply` is the body when it succeeded.
    using Completion = std::function<void(bool succeeded, const std::string& reply)>;

    virtual ~AnalyticServices() = default;

    // Preferences: "" or 0 when the key is absent.
    virtual std::string GetString(const std::string& key) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual std::int32_t GetInt(const std::string& key) = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;

    // Now, in 100-ns ticks since 1 January 1601, UTC.
    virtual std::int64_t UtcFileTime() = 0;
    // Today's day of the year in the local calendar, 1 to 366.
    virtual std::int32_t LocalDayOfYear() = 0;
    // A random integer from 0 up to but not including 2147483647.
    virtual std::int32_t RandomInt() = 0;

    // Starts a GET of `url` and returns at once; `done` runs later on the main thread. Throws when
    // the request cannot be started.
    virtual void Get(const std::string& url, Completion done) = 0;
    // Appends one line to the local report file (used when no log service is configured); throws
    // when it cannot.
    virtual void Record(const std::string& line) = 0;
};

}  // namespace game
