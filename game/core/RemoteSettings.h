#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/Settings.h"
#include "game/core/Singleton.h"

// The remote tuning settings of the run, fetched once at boot; generic over the record T, which
// needs a constructor without arguments and a static `TypeName` (the preference key of the stored
// reply). The request itself is made by Init; RemoteSettingsResolver decides what it yields.
template <typename T>
class RemoteSettings : public Singleton<RemoteSettings<T>> {
public:
    RemoteSettings() : _baseUrl(ec::Settings::Current().SettingsBaseUrl()) {}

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

    // The record in use: empty until Init has completed, then always set.
    std::optional<T> _configData;
    // The request address up to and including "appid=".
    std::string _baseUrl;
    // The full address of the last request; "" before.
    std::string _url;
};
