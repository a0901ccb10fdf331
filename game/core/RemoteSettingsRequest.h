#pragma once

#include <optional>
#include <string>

#include "engine/net/HttpRequestOptions.h"
#include "engine/net/HttpResponse.h"

namespace game {

// One settings request as RemoteSettings.Init made it: where it went, how, and what came back.
struct RemoteSettingsRequest {
    std::string url;
    ec::HttpRequestOptions options;
    // Empty while the request is under way.
    std::optional<ec::HttpResponse> response;
};

}  // namespace game
