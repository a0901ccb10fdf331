#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace ec {

// How one HTTP request is made.
struct HttpRequestOptions {
    // Largest reply body accepted: 1 MiB. A longer reply fails with "reply too large".
    static constexpr std::size_t kDefaultMaxBodyBytes = std::size_t{1} << 20;

    // Limit of the whole request in seconds, connection included; 0 means no limit.
    double timeoutSeconds = 30.0;
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
    // Extra request headers as (name, value); names without ':' and neither with line breaks.
    std::vector<std::pair<std::string, std::string>> headers;
};

}  // namespace ec
