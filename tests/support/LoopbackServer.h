#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ec::test {

// A cpp-httplib server on 127.0.0.1, a port of its own, for the tests of every HTTP client. Routes
// are added before Start; every request is recorded with its raw target under the route's path. A
// handler may hold its reply until the next Release (or a time limit), so tests never sleep; Stop
// releases every held reply, so it never waits long.
class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackServer() = default;
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // A GET route; `pattern` is a regular expression as cpp-httplib takes it, and requests are
    // recorded under it. Only before Start.
    void Get(const std::string& pattern, Handler handler);
    // Binds a free loopback port and serves on a thread of its own until Stop.
    void Start();
    // Lets the held replies go, stops serving and joins the thread. Safe to call twice.
    void Stop();

    // Scheme, host and port: "http://127.0.0.1:<port>".
    std::string BaseUrl() const;
    std::string Url(const std::string& path) const { return BaseUrl() + path; }

    // Inside a handler: waits until a Release after the request arrived (or Stop), `seconds` at most.
    void HoldUntilRelease(double seconds);
    // Lets go every reply to a request that has arrived; later ones are held again.
    void Release();

    // The raw targets of the requests to the route, in arrival order.
    std::vector<std::string> Targets(const std::string& pattern);
    // Blocks until `count` requests to the route have arrived (`seconds` at most); false if not.
    bool WaitForRequests(const std::string& pattern, std::size_t count, double seconds = 1.0);

    // A loopback address where nothing listens, so connections are refused at once: a port the
    // system hands out and that is closed again before anyone listens on it.
    static std::string RefusedBaseUrl();

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t releases_ = 0;
    bool stopping_ = false;
    std::map<std::string, std::vector<std::string>> targets_;
};

}  // namespace ec::test
