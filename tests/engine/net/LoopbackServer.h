#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

namespace ec {

// A cpp-httplib server on 127.0.0.1 with the replies the client tests need. "/slow" holds its reply
// until Release() (or one second at most), so tests never sleep and stop() never waits long.
class LoopbackServer {
public:
    static constexpr std::size_t kMiB = std::size_t{1} << 20;

    LoopbackServer() {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& reply) {
            reply.set_content("hello", "text/plain");
        });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& reply) {
            reply.status = 500;
            reply.set_content("broken", "text/plain");
        });
        server_.Get("/header", [](const httplib::Request& request, httplib::Response& reply) {
            reply.set_content(request.get_header_value("X-Test"), "text/plain");
        });
        server_.Get("/size/(\\d+)", [](const httplib::Request& request, httplib::Response& reply) {
            reply.set_content(std::string(std::stoul(request.matches[1]), 'x'), "text/plain");
        });
        // No Content-Length: the client can only notice the size while the body arrives.
        server_.Get("/chunked/(\\d+)", [](const httplib::Request& request, httplib::Response& reply) {
            const std::size_t size = std::stoul(request.matches[1]);
            reply.set_chunked_content_provider("text/plain", [size](std::size_t offset, httplib::DataSink& sink) {
                const std::string chunk(std::min<std::size_t>(64 * 1024, size - offset), 'y');
                sink.write(chunk.data(), chunk.size());
                if (offset + chunk.size() >= size) sink.done();
                return true;
            });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& reply) {
            std::unique_lock<std::mutex> lock(mutex_);
            ++slowArrived_;
            arrived_.notify_all();
            released_.wait_for(lock, std::chrono::seconds(1), [this] { return release_; });
            reply.set_content("late", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Lets every held "/slow" reply go.
    void Release() {
        std::lock_guard<std::mutex> lock(mutex_);
        release_ = true;
        released_.notify_all();
    }

    // Blocks until `count` "/slow" requests have reached the handler (at most one second).
    bool WaitForSlowRequests(int count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::seconds(1), [&] { return slowArrived_ >= count; });
    }

    void Stop() {
        Release();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::condition_variable arrived_;
    bool release_ = false;
    int slowArrived_ = 0;
};

}  // namespace ec
