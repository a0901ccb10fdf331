/*
 * Performs HTTP GETs on one background thread, with a mutex-guarded queue in each direction. Start
 * puts a request into incoming_ and wakes the thread; Run turns it into a Transfer and lets
 * libcurl move the data, and FinishTransfers turns each ended transfer into a response in done_,
 * which TakeCompleted empties. The mutex covers incoming_, done_ and stopping_, while transfers_
 * belongs to the worker thread and needs no lock. The thread has to be joined before the multi
 * handle is cleaned up, so the destructor calls Stop first.
 */
#include "engine/net/HttpWorker.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <curl/curl.h>

namespace ec {
namespace {

// Upper bound of one wait for socket activity; wakeups end it early.
constexpr int kPollMilliseconds = 1000;
constexpr long kMaxRedirects = 10;

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

}  // namespace

// State of one request while libcurl works on it. libcurl holds raw pointers to this object, its
// error buffer and its header list, so the object must stay at one address; transfers_ holds
// unique_ptrs, which may shift inside the vector without moving it.
struct HttpWorker::Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::size_t maxBodyBytes = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        // A body may reach the limit exactly: with a limit of 10 and 8 bytes held, a chunk of 2 is
        // kept and a chunk of 3 is refused whole. The flag lets FinishTransfers tell this abort
        // from other write errors.
        if (transfer.body.size() + bytes > transfer.maxBodyBytes) {
            transfer.tooLarge = true;
            return 0;  // makes libcurl abort the transfer
        }
        transfer.body.append(data, bytes);
        return bytes;
    }
};

HttpWorker::HttpWorker() : multi_(curl_multi_init()) {
    if (!multi_) throw std::runtime_error("cannot start the HTTP client: curl_multi_init failed");
    // Started last, as Run uses the multi handle at once.
    thread_ = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    Stop();
    curl_multi_cleanup(Multi(multi_));
}

void HttpWorker::Start(std::uint64_t id, const std::string& url, const HttpRequestOptions& options) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        incoming_.push_back(Request{id, url, options});
    }
    curl_multi_wakeup(Multi(multi_));
}

std::vector<HttpWorker::Completion> HttpWorker::TakeCompleted() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Completion> done;
    done.swap(done_);
    return done;
}

void HttpWorker::WaitForCompletion(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The condition is tested before sleeping, so a completion already queued returns at once. The
    // caller is not told why the wait ended.
    completed_.wait_until(lock, deadline, [this] { return !done_.empty() || stopping_; });
}

void HttpWorker::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        incoming_.clear();
        done_.clear();
    }
    curl_multi_wakeup(Multi(multi_));
    if (thread_.joinable()) thread_.join();
}

void HttpWorker::Run() {
    for (;;) {
        std::vector<Request> incoming;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) break;
            incoming.swap(incoming_);
        }
        // Done outside the lock, because AddTransfer may call Fail, which takes the same
        // non-recursive mutex.
        for (const Request& request : incoming) AddTransfer(request);
        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        FinishTransfers();
        // A wakeup sent before this call is remembered by libcurl and makes it return at once, so
        // a request queued since the swap above is not left waiting.
        curl_multi_poll(Multi(multi_), nullptr, 0, kPollMilliseconds, nullptr);
    }
    // Easy handles must leave the multi handle before ~Transfer cleans them up.
    for (const auto& transfer : transfers_) curl_multi_remove_handle(Multi(multi_), transfer->easy);
    transfers_.clear();
}

void HttpWorker::AddTransfer(const Request& request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = request.id;
    transfer->maxBodyBytes = request.options.maxBodyBytes;
    transfer->easy = curl_easy_init();
    CURL* easy = transfer->easy;
    if (!easy) return Fail(request.id, CURLE_OUT_OF_MEMORY);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Verification stays on whatever the caller asks: the game has no reason to trust an unknown host.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (request.options.timeoutSeconds > 0.0) {
        // Rounded up because libcurl takes 0 as no limit: 0.0004 s becomes 1 ms, not 0. The cap
        // keeps the value within a 32-bit long.
        const double milliseconds = std::ceil(request.options.timeoutSeconds * 1000.0);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::min(milliseconds, 2147483647.0)));
    }
    // Refuses early when the announced length is over the limit; Write catches the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    for (const auto& [name, value] : request.options.headers) {
        std::string line = name;
        line.append(": ").append(value);
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }
    if (transfer->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    // If libcurl refuses the handle, the local unique_ptr frees it together with the headers;
    // ownership passes to transfers_ only after success.
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) return Fail(request.id, CURLE_FAILED_INIT);
    transfers_.push_back(std::move(transfer));
}

void HttpWorker::Fail(std::uint64_t id, int curlCode) {
    HttpResponse response;
    response.curlCode = curlCode;
    response.error = curl_easy_strerror(static_cast<CURLcode>(curlCode));
    std::lock_guard<std::mutex> lock(mutex_);
    done_.push_back(Completion{id, std::move(response)});
    completed_.notify_all();
}

void HttpWorker::FinishTransfers() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const CURLcode code = message->data.result;
        HttpResponse response;
        response.curlCode = code;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
        // Tested before the general error case, since both ways of exceeding the limit also end
        // with a nonzero code. The body is left empty here.
        if (transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            response.error = "reply too large";
        } else if (code != CURLE_OK) {
            response.error = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(code);
        } else if (response.status >= 400) {
            response.error = "HTTP status " + std::to_string(response.status);
            response.body = std::move(transfer->body);
        } else {
            response.ok = true;
            response.body = std::move(transfer->body);
        }
        // The message is invalid once its handle is removed, which is why the result code was read
        // above; the id is likewise copied before the erase destroys the Transfer.
        curl_multi_remove_handle(Multi(multi_), transfer->easy);
        const std::uint64_t id = transfer->id;
        transfers_.erase(std::find_if(transfers_.begin(), transfers_.end(),
                                      [transfer](const auto& owned) { return owned.get() == transfer; }));
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) continue;
        done_.push_back(Completion{id, std::move(response)});
        completed_.notify_all();
    }
}

}  // namespace ec
