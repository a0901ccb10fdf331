#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/net/HttpRequestOptions.h"
#include "engine/net/HttpResponse.h"

namespace ec {

class HttpWorker;

// HTTP GET requests made by libcurl on a worker thread of their own, so that no request ever runs on
// the main thread. Completions are queued and handed to their callbacks by Poll, which the engine
// calls once per frame on the main thread. TLS certificates and host names are always verified.
// Get, Poll, PendingCount and Shutdown must all be called from the same (main) thread.
// Request addresses are never written to the log: they may carry identifiers.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    // Shutdown(0): requests under way are dropped.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET and returns at once; `onDone` runs inside a later Poll. Throws std::runtime_error,
    // without starting anything, for an address that is not http(s), a malformed header or a
    // client that is shut down.
    void Get(const std::string& url, const HttpRequestOptions& options, Callback onDone);

    // Get as a task: starts the request now and completes inside the Poll that delivers it. Throws at
    // once as Get does. If the client shuts down first, the awaiting task is abandoned (never resumed).
    Task<HttpResponse> GetAsync(const std::string& url, const HttpRequestOptions& options);

    // Runs the callbacks of the requests that have finished since the last Poll, in finishing order.
    // A callback's error is logged and does not stop the others.
    void Poll();

    // Requests started whose callbacks have not run yet.
    int PendingCount() const;

    // Waits at most `maxWaitSeconds` for the pending requests, running the callbacks of those that
    // finish in time (as Poll does), then stops the worker; the callbacks of the requests left are
    // never called. Later Gets throw. Calling it again does nothing.
    void Shutdown(double maxWaitSeconds);

    // The client of the running program, for game services; throws std::logic_error when none is
    // installed. Install returns the client it replaces (null for none).
    static HttpClient& Current();
    static HttpClient* Install(HttpClient* client);

private:
    std::unique_ptr<HttpWorker> worker_;
    std::map<std::uint64_t, Callback> callbacks_;
    std::uint64_t nextId_ = 1;
};

}  // namespace ec
