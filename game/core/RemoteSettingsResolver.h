#pragma once

#include <exception>
#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/net/HttpResponse.h"
#include "game/core/RemoteReplyFormat.h"
#include "game/core/RemoteSettingsOutcome.h"

// The decisions of RemoteSettings.Init, without the request and the preferences: a good reply
// is used and stored; otherwise the stored reply is used, and when there is none or it cannot be
// used, the record's defaults. T needs a constructor without arguments (the defaults) and
// `static T FromJson(const nlohmann::json& settings)`, which throws for values it cannot use.
template <typename T>
class RemoteSettingsResolver {
public:
    // `reply` is the request's outcome (a request that could not be sent is a reply that is not
    // ok). `readStored` reads the stored reply text ("" when none); it is called only when falling
    // back, and what it throws leaves Resolve.
    static RemoteSettingsOutcome<T> Resolve(const ec::HttpResponse& reply,
                                            const std::function<std::string()>& readStored) {
        RemoteSettingsOutcome<T> outcome;
        std::string problem = reply.error;
        if (reply.ok) {
            if (reply.body.size() <= RemoteReplyFormat::kMaxReplyBytes) {
                outcome.log.push_back({ec::LogLevel::Info, reply.body});
            }
            try {
                outcome.record = T::FromJson(RemoteReplyFormat::SettingsObject(reply.body));
                outcome.textToStore = reply.body;
                return outcome;
            } catch (const std::exception& error) {
                problem = error.what();
            }
        }
        outcome.log.push_back({ec::LogLevel::Warning, "remote settings reply not used: " + problem});
        const std::string stored = readStored();
        if (stored.empty()) {
            outcome.log.push_back({ec::LogLevel::Info, "remote settings: using the defaults"});
            return outcome;
        }
        try {
            outcome.record = T::FromJson(RemoteReplyFormat::SettingsObject(stored));
            outcome.log.push_back({ec::LogLevel::Info, "remote settings: using the stored reply"});
        } catch (const std::exception& error) {
            outcome.log.push_back({ec::LogLevel::Warning, std::string("stored remote settings not used: ") +
                                                              error.what() + "; using the defaults"});
        }
        return outcome;
    }
};
