#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace game::test {

// A loopback stand-in for the settings server and the log service. The settings reply is set per
// test; a held reply waits for the next Release() (five seconds at most; Stop releases it). Every
// tracking GET is recorded with its raw request target.
class GameServer {
public:
    struct Reply {
        int status = 200;
        std::string body = R"({"content":{"bannerConfig":{}}})";
        bool hold = false;
    };

    GameServer() {
        server_.Get(
            "/events/selectinfo", [this](const httplib::Request& request, httplib::Response& response) {
                std::unique_lock<std::mutex> lock(mutex_);
                settingsTargets_.push_back(request.target);
                changed_.notify_all();
                const Reply reply = reply_;
                const std::uint64_t seen = releases_;
                if (reply.hold)
                    changed_.wait_for(lock, std::chrono::seconds(5), [&] { return releases_ != seen; });
                response.status = reply.status;
                response.set_content(reply.body, "application/json");
            });
        server_.Get("/logstores/log/track",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        std::lock_guard<std::mutex> lock(mutex_);
                        tracks_.push_back(request.target);
                        changed_.notify_all();
                        response.set_content("ok", "text/plain");
                    });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~GameServer() { Stop(); }
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Scheme and host, as "log_base_url" takes it.
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // As "settings_base_url" takes it: up to and including "appid=".
    std::string SettingsBaseUrl() const { return BaseUrl() + "/events/selectinfo?appid="; }

    void SetSettingsReply(Reply reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        reply_ = std::move(reply);
    }

    // Lets the held settings replies go; later requests are held again while the reply says so.
    void Release() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++releases_;
        changed_.notify_all();
    }

    std::vector<std::string> SettingsTargets() {
        std::lock_guard<std::mutex> lock(mutex_);
        return settingsTargets_;
    }
    std::vector<std::string> Tracks() {
        std::lock_guard<std::mutex> lock(mutex_);
        return tracks_;
    }

    // Blocks until `count` settings requests have arrived (one second at most).
    bool WaitForSettingsRequests(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(1),
                                 [&] { return settingsTargets_.size() >= count; });
    }

    void Stop() {
        Release();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    // A loopback address where nothing listens, so connections are refused at once: a port the
    // system hands out and that is closed again before anyone listens on it.
    static std::string RefusedBaseUrl() {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        const bool bound = probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                           ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        if (probe >= 0) ::close(probe);
        if (!bound) throw std::runtime_error("cannot find a free loopback port");
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    Reply reply_;
    std::uint64_t releases_ = 0;
    std::vector<std::string> settingsTargets_;
    std::vector<std::string> tracks_;
};

}  // namespace game::test
