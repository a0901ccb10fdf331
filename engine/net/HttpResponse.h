#pragma once

#include <string>

namespace ec {

// The outcome of one HTTP request.
struct HttpResponse {
    // True when the transfer completed with an HTTP status below 400 and a body within the limit.
    bool ok = false;
    // Why it failed: libcurl's message, "HTTP status N" or "reply too large"; empty when ok.
    std::string error;
    // libcurl's result code (0 when the transfer itself worked, e.g. 7 refused, 28 timed out).
    int curlCode = 0;
    // The HTTP status, 0 when no reply arrived.
    long status = 0;
    // The reply body; kept for HTTP error statuses, empty when the reply was too large.
    std::string body;
};

}  // namespace ec
