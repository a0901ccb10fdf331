#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpRequestOptions.h"
#include "engine/net/HttpResponse.h"

namespace ec {

// The thread behind HttpClient: runs every transfer on one libcurl multi handle and queues each
// outcome for the client to collect. Start, TakeCompleted, WaitForCompletion and Stop may be called
// from any one thread.
class HttpWorker {
public:
    struct Completion {
        std::uint64_t id;
        HttpResponse response;
    };

    HttpWorker();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Start(std::uint64_t id, const std::string& url, const HttpRequestOptions& options);
    std::vector<Completion> TakeCompleted();
    // Returns when a completion is queued or at the deadline.
    void WaitForCompletion(std::chrono::steady_clock::time_point deadline);
    // Drops the transfers under way and ends the thread; nothing is queued afterwards.
    void Stop();

private:
    struct Request {
        std::uint64_t id;
        std::string url;
        HttpRequestOptions options;
    };
    struct Transfer;

    void Run();
    void AddTransfer(const Request& request);
    void FinishTransfers();
    // Queues a request that could not be started as failed with this libcurl code.
    void Fail(std::uint64_t id, int curlCode);

    void* multi_;  // CURLM*, kept opaque so that users of the header need no curl include
    std::mutex mutex_;
    std::condition_variable completed_;
    std::vector<Request> incoming_;
    std::vector<Completion> done_;
    bool stopping_ = false;
    std::vector<std::unique_ptr<Transfer>> transfers_;  // worker thread only
    std::thread thread_;
};

}  // namespace ec
