#include "engine/net/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include <curl/curl.h>

#include "engine/async/TaskCompletionSource.h"
#include "engine/base/Log.h"
#include "engine/net/HttpWorker.h"

namespace ec {
namespace {

HttpClient* installedClient = nullptr;

}  // namespace

HttpClient& HttpClient::Current() {
    if (!installedClient) throw std::logic_error("no HTTP client is installed");
    return *installedClient;
}

HttpClient* HttpClient::Install(HttpClient* client) { return std::exchange(installedClient, client); }

namespace {

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("cannot start the HTTP client: curl_global_init failed");
    });
}

// Only absolute http and https addresses are accepted. The address itself stays out of the message,
// since it may carry identifiers and messages end up in the log.
void CheckUrl(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) throw std::runtime_error("cannot check an HTTP address: out of memory");
    char* scheme = nullptr;
    const bool valid = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                       curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
    const std::string schemeText = scheme ? scheme : "";
    curl_free(scheme);
    curl_url_cleanup(parsed);
    if (!valid) throw std::runtime_error("not a valid HTTP address");
    if (schemeText != "http" && schemeText != "https")
        throw std::runtime_error("not an http or https address (scheme \"" + schemeText + "\")");
}

void CheckHeaders(const HttpRequestOptions& options) {
    for (const auto& [name, value] : options.headers) {
        const bool badName = name.empty() || name.find_first_of(":\r\n") != std::string::npos;
        if (badName || value.find_first_of("\r\n") != std::string::npos)
            throw std::runtime_error("malformed HTTP header \"" + name + "\"");
    }
}

}  // namespace

HttpClient::HttpClient() {
    InitialiseCurlOnce();
    worker_ = std::make_unique<HttpWorker>();
}

HttpClient::~HttpClient() { Shutdown(0.0); }

void HttpClient::Get(const std::string& url, const HttpRequestOptions& options, Callback onDone) {
    if (!worker_) throw std::runtime_error("the HTTP client is shut down");
    CheckUrl(url);
    CheckHeaders(options);
    const std::uint64_t id = nextId_++;
    callbacks_.emplace(id, std::move(onDone));
    worker_->Start(id, url, options);
}

Task<HttpResponse> HttpClient::GetAsync(const std::string& url, const HttpRequestOptions& options) {
    // Shared because std::function needs a copyable callback; the source itself is move-only.
    auto source = std::make_shared<TaskCompletionSource<HttpResponse>>();
    Task<HttpResponse> task = source->GetTask();
    Get(url, options, [source](const HttpResponse& response) { source->SetResult(response); });
    return task;
}

void HttpClient::Poll() {
    if (!worker_) return;
    for (HttpWorker::Completion& completion : worker_->TakeCompleted()) {
        const auto found = callbacks_.find(completion.id);
        if (found == callbacks_.end()) continue;
        Callback callback = std::move(found->second);
        callbacks_.erase(found);
        if (!callback) continue;
        try {
            callback(completion.response);
        } catch (const std::exception& error) {
            Log::Error(std::string("error in an HTTP completion: ") + error.what());
        }
    }
}

int HttpClient::PendingCount() const { return static_cast<int>(callbacks_.size()); }

void HttpClient::Shutdown(double maxWaitSeconds) {
    if (!worker_) return;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(std::max(0.0, maxWaitSeconds)));
    Poll();
    while (!callbacks_.empty() && std::chrono::steady_clock::now() < deadline) {
        worker_->WaitForCompletion(deadline);
        Poll();
    }
    worker_->Stop();
    worker_.reset();
    callbacks_.clear();
}

}  // namespace ec
