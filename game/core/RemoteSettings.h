#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/async/Task.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/net/HttpClient.h"
#include "game/core/GameSettings.h"
#include "game/core/RemoteReplyFormat.h"
#include "game/core/RemoteSettingsRequest.h"
#include "game/core/RemoteSettingsResolver.h"
#include "game/core/Singleton.h"

namespace game {

// The remote tuning settings of the run, fetched once at boot; generic over the record T, which
// needs a constructor without arguments, a static `TypeName` (the preference key of the stored
// reply) and `static T FromJson(const nlohmann::json&)`. Init makes the request;
// RemoteSettingsResolver decides what it yields.
template <typename T>
class RemoteSettings : public Singleton<RemoteSettings<T>> {
public:
    RemoteSettings() : _baseUrl(GameSettings::Current().SettingsBaseUrl()) {}

    // One GET of `_baseUrl` + `appId` through the installed HTTP client, with the run's request
    // time-out; completes once `_configData` is set: from a good reply (logged and stored, and
    // the preferences saved), else from the stored reply, else the defaults. The network never
    // fails it: a request that cannot even start counts as a failed fetch. Only an error reading
    // the stored reply fails it. Resumes on the main thread inside the HTTP client's Poll. With
    // no settings server configured (an empty `_baseUrl`) nothing is requested: the stored reply
    // or the defaults are used at once, and `_ur` and `_url` stay empty.
    ec::Task<void> Init(std::string appId) {
        if (_baseUrl.empty()) {
            Use(RemoteSettingsResolver<T>::ResolveWithoutServer(ReadStored));
            co_return;
        }
        RemoteSettingsRequest& request = _ur.emplace();
        request.url = MakeUrl(appId);
        request.options.timeoutSeconds = GameSettings::Current().RequestTimeoutSeconds();
        request.options.maxBodyBytes = RemoteReplyFormat::kMaxReplyBytes;
        std::optional<ec::Task<ec::HttpResponse>> pending;
        ec::HttpResponse reply;
        try {
            pending.emplace(ec::HttpClient::Current().GetAsync(request.url, request.options));
        } catch (const std::exception& error) {
            reply.error = std::string("the request could not be sent: ") + error.what();
        }
        if (pending) reply = co_await *pending;
        _ur->response = reply;

        Use(RemoteSettingsResolver<T>::Resolve(reply, ReadStored));
    }

    // Sets `_url` for a request: the base address followed by the app id, unchanged (no encoding).
    const std::string& MakeUrl(const std::string& appId) {
        _url = _baseUrl + appId;
        return _url;
    }

    // The record in use; throws std::logic_error before Init has set it.
    const T& ConfigData() const {
        if (!_configData) {
            throw std::logic_error(std::string(T::TypeName) +
                                   " is read before RemoteSettings.Init has completed");
        }
        return *_configData;
    }

    // The request of the last Init; empty before.
    std::optional<RemoteSettingsRequest> _ur;
    // The record in use: empty until Init has completed, then always set.
    std::optional<T> _configData;
    // The request address up to and including "appid="; empty when no server is configured.
    std::string _baseUrl;
    // The full address of the last request; "" before.
    std::string _url;

private:
    static std::string ReadStored() { return ec::Preferences::GetString(T::TypeName, ""); }

    void Use(RemoteSettingsOutcome<T> outcome) {
        for (const auto& line : outcome.log) ec::Log::Write(line.level, line.text);
        if (outcome.textToStore) Store(*outcome.textToStore);
        _configData = std::move(outcome.record);
    }

    // Keeps the reply for the next start. A reply that cannot be written to disk now is still
    // used; it stays in memory and the engine tries the save again at focus loss and shutdown.
    static void Store(const std::string& text) {
        ec::Preferences::SetString(T::TypeName, text);
        try {
            ec::Preferences::Save();
        } catch (const std::exception& error) {
            ec::Log::Warning(std::string("cannot save the remote settings reply: ") + error.what());
        }
    }
};

}  // namespace game
