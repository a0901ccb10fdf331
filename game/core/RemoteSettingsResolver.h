#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/net/HttpResponse.h"
#include "game/core/RemoteReplyFormat.h"
#include "game/core/RemoteSettingsOutcome.h"

namespace game {

// The decisions of RemoteSettings.Init, without the request and the preferences: a good reply
// is used and stored; otherwise the stored reply is used, and when there is none or it cannot be
// used, the record's defaults. Inside a usable reply, a value the record cannot use keeps its
// default alone and is logged by key. T needs a constructor without arguments (the defaults) and
// `static T FromJson(const nlohmann::json& settings, std::vector<std::string>& unusable)`, which
// throws only when the settings are not an object.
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
                outcome.record = Read(reply.body, outcome);
                outcome.textToStore = reply.body;
                return outcome;
            } catch (const std::exception& error) {
                problem = error.what();
            }
        }
        outcome.log.push_back({ec::LogLevel::Warning, "remote settings reply not used: " + problem});
        FallBack(outcome, readStored);
        return outcome;
    }

    // The outcome when no settings server is configured: nothing was asked, so nothing failed;
    // the stored reply or the defaults, at once.
    static RemoteSettingsOutcome<T> ResolveWithoutServer(const std::function<std::string()>& readStored) {
        RemoteSettingsOutcome<T> outcome;
        outcome.log.push_back({ec::LogLevel::Info, "remote settings: no settings server is configured"});
        FallBack(outcome, readStored);
        return outcome;
    }

private:
    // The record of a reply text; throws when the reply as a whole cannot be used.
    static T Read(const std::string& text, RemoteSettingsOutcome<T>& outcome) {
        std::vector<std::string> unusable;
        T record = T::FromJson(RemoteReplyFormat::SettingsObject(text), unusable);
        for (const std::string& reason : unusable) {
            outcome.log.push_back(
                {ec::LogLevel::Warning, "remote settings: " + reason + "; that value keeps its default"});
        }
        return record;
    }

    static void FallBack(RemoteSettingsOutcome<T>& outcome, const std::function<std::string()>& readStored) {
        const std::string stored = readStored();
        if (stored.empty()) {
            outcome.log.push_back({ec::LogLevel::Info, "remote settings: using the defaults"});
            return;
        }
        try {
            outcome.record = Read(stored, outcome);
            outcome.log.push_back({ec::LogLevel::Info, "remote settings: using the stored reply"});
        } catch (const std::exception& error) {
            outcome.log.push_back({ec::LogLevel::Warning, std::string("stored remote settings not used: ") +
                                                              error.what() + "; using the defaults"});
        }
    }
};

}  // namespace game
