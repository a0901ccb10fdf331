#pragma once

#include <httplib.h>

#include <cstddef>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/LoopbackServer.h"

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

    static constexpr const char* kSettingsPath = "/events/selectinfo";
    static constexpr const char* kTrackPath = "/logstores/log/track";

    GameServer() {
        server_.Get(kSettingsPath, [this](const httplib::Request&, httplib::Response& response) {
            const Reply reply = CurrentReply();
            if (reply.hold) server_.HoldUntilRelease(5.0);
            response.status = reply.status;
            response.set_content(reply.body, "application/json");
        });
        server_.Get(kTrackPath, [](const httplib::Request&, httplib::Response& response) {
            response.set_content("ok", "text/plain");
        });
        server_.Start();
    }

    ~GameServer() { Stop(); }
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Scheme and host, as "log_base_url" takes it.
    std::string BaseUrl() const { return server_.BaseUrl(); }
    // As "settings_base_url" takes it: up to and including "appid=".
    std::string SettingsBaseUrl() const { return BaseUrl() + kSettingsPath + "?appid="; }

    void SetSettingsReply(Reply reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        reply_ = std::move(reply);
    }

    // Lets the held settings replies go; later requests are held again while the reply says so.
    void Release() { server_.Release(); }

    std::vector<std::string> SettingsTargets() { return server_.Targets(kSettingsPath); }
    std::vector<std::string> Tracks() { return server_.Targets(kTrackPath); }

    // Blocks until `count` settings requests have arrived (one second at most).
    bool WaitForSettingsRequests(std::size_t count) { return server_.WaitForRequests(kSettingsPath, count); }

    void Stop() { server_.Stop(); }

    static std::string RefusedBaseUrl() { return ec::test::LoopbackServer::RefusedBaseUrl(); }

private:
    Reply CurrentReply() {
        std::lock_guard<std::mutex> lock(mutex_);
        return reply_;
    }

    std::mutex mutex_;
    Reply reply_;
    // Last, so that it stops serving before the reply it reads goes.
    ec::test::LoopbackServer server_;
};

}  // namespace game::test
