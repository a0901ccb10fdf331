/*
 * Runs an HTTP server on a loopback port in a background thread and records the raw target of each
 * request that reaches a registered pattern. One mutex guards the targets, the release count and
 * the stop flag; one condition variable wakes both tests waiting for requests and handlers held
 * for a release.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <utility>

namespace ec::test {
namespace {

// The release count when the request this thread serves arrived: a Release between its arrival
// and its handler's hold lets it go too.
thread_local std::uint64_t releasesAtArrival = 0;

}  // namespace

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Get(const std::string& pattern, Handler handler) {
    server_.Get(pattern, [this, pattern, handler = std::move(handler)](const httplib::Request& request,
                                                                       httplib::Response& response) {
        {
            // The lock ends with this block, before the handler runs, because a handler may call
            // HoldUntilRelease, which takes the same mutex.
            std::lock_guard<std::mutex> lock(mutex_);
            targets_[pattern].push_back(request.target);
            releasesAtArrival = releases_;
            changed_.notify_all();
        }
        handler(request, response);
    });
}

void LoopbackServer::Start() {
    // Binding here and not in the thread means the port is known, and BaseUrl usable, as soon as
    // Start returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the loopback server cannot bind a port");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LoopbackServer::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set before the server is stopped, so that a held handler wakes now and the join does not
        // have to sit out its time limit.
        stopping_ = true;
        changed_.notify_all();
    }
    server_.stop();
    // A second Stop finds nothing to join, so an explicit call followed by the destructor works.
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void LoopbackServer::HoldUntilRelease(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    // A count is compared, not a flag: a request that arrived at count 3 goes on once the count is
    // 4, even if that happened before it got here, while a later request starts from 4 and is held
    // again. On a time-out the handler simply continues.
    changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                      [&] { return releases_ != releasesAtArrival || stopping_; });
}

void LoopbackServer::Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++releases_;
    changed_.notify_all();
}

std::vector<std::string> LoopbackServer::Targets(const std::string& pattern) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy made under the lock; a pattern with no requests gives an empty list.
    return targets_[pattern];
}

bool LoopbackServer::WaitForRequests(const std::string& pattern, std::size_t count, double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Counts the requests since the server was made, not since this call, so earlier ones are
    // included.
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                             [&] { return targets_[pattern].size() >= count; });
}

std::string LoopbackServer::RefusedBaseUrl() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port is left at zero, which asks the system to pick a free one; getsockname then reads
    // back which it was.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    const bool bound = probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                       ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    // Closed without ever listening, so that a connection to this port is refused.
    if (probe >= 0) ::close(probe);
    if (!bound) throw std::runtime_error("cannot find a free loopback port");
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

}  // namespace ec::test
