/*
 * Runs the HTTP client against a server on the same machine and checks what it delivers and when.
 * Get starts a request and returns; its callback runs later, inside Poll or Shutdown, so the tests
 * must keep polling, mostly through Fetch or PollUntilIdle. The "/slow" route gives control over
 * time: WaitForSlowRequests shows that a request has reached the server, and Release lets its
 * reply go. The last two tests await requests from coroutines instead of passing callbacks.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/async/Scheduler.h"
#include "engine/async/StartTask.h"
#include "engine/base/Log.h"
#include "tests/support/HttpPolling.h"
#include "tests/support/LoopbackServer.h"

namespace ec {
namespace {

HttpRequestOptions Options(double timeoutSeconds) {
    HttpRequestOptions options;
    options.timeoutSeconds = timeoutSeconds;
    return options;
}

// 1048576 bytes, which the size test expects to be the client's default limit, as Options leaves
// maxBodyBytes alone.
constexpr std::size_t kMiB = std::size_t{1} << 20;

// The client against a loopback server with the replies these tests need. "/slow" holds its reply
// until the server's Release (one second at most).
class HttpClientTest : public ::testing::Test {
protected:
    // The routes are added before Start, so the table of routes does not change while requests are
    // being served.
    HttpClientTest() {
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
        // The path carries the size wanted: "/size/5" is answered with five characters.
        server_.Get("/size/(\\d+)", [](const httplib::Request& request, httplib::Response& reply) {
            reply.set_content(std::string(std::stoul(request.matches[1]), 'x'), "text/plain");
        });
        // No Content-Length: the client can only notice the size while the body arrives.
        server_.Get("/chunked/(\\d+)", [](const httplib::Request& request, httplib::Response& reply) {
            const std::size_t size = std::stoul(request.matches[1]);
            reply.set_chunked_content_provider(
                "text/plain", [size](std::size_t offset, httplib::DataSink& sink) {
                    // The offset is the amount sent so far, and the last piece is cut to what
                    // remains. For 1048577 bytes, sixteen pieces of 64 KiB fill one MiB and the
                    // seventeenth holds a single byte.
                    const std::string chunk(std::min(std::size_t{64} * 1024, size - offset), 'y');
                    sink.write(chunk.data(), chunk.size());
                    // Ends the body; without it the server would go on asking for more pieces.
                    if (offset + chunk.size() >= size) sink.done();
                    return true;
                });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& reply) {
            server_.HoldUntilRelease(1.0);
            reply.set_content("late", "text/plain");
        });
        server_.Start();
    }

    // Polls like the engine's frame loop until every request has been delivered (five seconds at most).
    void PollUntilIdle() { ASSERT_TRUE(test::PollUntilIdle(client_)) << "requests still pending"; }

    HttpResponse Fetch(const std::string& url, const HttpRequestOptions& options = Options(5)) {
        std::optional<HttpResponse> result;
        client_.Get(url, options, [&](const HttpResponse& response) { result = response; });
        PollUntilIdle();
        return result.value_or(HttpResponse{false, "no callback", -1, -1, ""});
    }

    bool WaitForSlowRequests(std::size_t count) { return server_.WaitForRequests("/slow", count); }

    // Declared before the client and therefore destroyed after it, so the client is gone before
    // the server it may still be talking to.
    test::LoopbackServer server_;
    HttpClient client_;
};

TEST_F(HttpClientTest, ReportsBodyStatusAndErrors) {
    const HttpResponse ok = Fetch(server_.Url("/ok"));
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "hello");
    EXPECT_EQ(ok.error, "");

    const HttpResponse failed = Fetch(server_.Url("/fail"));
    EXPECT_FALSE(failed.ok);
    // A reply with status 500 is a completed transfer, so libcurl reports no error. It is the
    // status that makes ok false, and the body is kept for the caller.
    EXPECT_EQ(failed.curlCode, 0);
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(failed.error, "HTTP status 500");
    EXPECT_EQ(failed.body, "broken");

    HttpRequestOptions withHeader = Options(5);
    withHeader.headers.emplace_back("X-Test", "value 1");
    EXPECT_EQ(Fetch(server_.Url("/header"), withHeader).body, "value 1");
}

TEST_F(HttpClientTest, StoppedServerIsARefusedConnection) {
    // Taken while the server runs, so that it holds the port on which nothing listens after Stop.
    const std::string url = server_.Url("/ok");
    server_.Stop();
    const HttpResponse refused = Fetch(url);
    EXPECT_FALSE(refused.ok);
    // 7 is libcurl's code for a failed connection. No reply ever came, so the status stays 0.
    EXPECT_EQ(refused.curlCode, 7);
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());
}

TEST_F(HttpClientTest, SlowReplyPastTheTimeOutFails) {
    const HttpResponse late = Fetch(server_.Url("/slow"), Options(0.2));
    EXPECT_FALSE(late.ok);
    // 28 is libcurl's code for a time-out. The 0.2 seconds allowed run out well before the route's
    // one second.
    EXPECT_EQ(late.curlCode, 28);
    EXPECT_EQ(late.body, "");
}

TEST_F(HttpClientTest, BodyOverTheLimitIsAFailure) {
    struct Case {
        std::string path;
        bool ok;
    };
    const std::string exact = std::to_string(kMiB);
    const std::string over = std::to_string(kMiB + 1);
    // The limit itself is still allowed: 1048576 bytes pass and 1048577 fail. Both sizes are tried
    // with the length announced up front and with a body whose size shows only as it arrives.
    const Case cases[] = {{"/size/" + exact, true},
                          {"/size/" + over, false},
                          {"/chunked/" + exact, true},
                          {"/chunked/" + over, false}};
    for (const Case& c : cases) {
        const HttpResponse response = Fetch(server_.Url(c.path));
        EXPECT_EQ(response.ok, c.ok) << c.path << ": " << response.error;
        if (c.ok) {
            EXPECT_EQ(response.body.size(), kMiB) << c.path;
        } else {
            EXPECT_EQ(response.error, "reply too large") << c.path;
            // The part received before the limit was passed is not handed out.
            EXPECT_EQ(response.body, "") << c.path;
        }
    }
    HttpRequestOptions small = Options(5);
    small.maxBodyBytes = 4;
    // "hello" has five bytes, one more than this limit.
    EXPECT_EQ(Fetch(server_.Url("/ok"), small).error, "reply too large");
}

TEST_F(HttpClientTest, GetReturnsAtOnceAndCallbacksRunOnlyInPoll) {
    bool delivered = false;
    client_.Get(server_.Url("/slow"), Options(5), [&](const HttpResponse& response) {
        delivered = true;
        EXPECT_EQ(response.body, "late");
    });
    // The server holds the reply, so Get cannot have waited for it.
    ASSERT_TRUE(WaitForSlowRequests(1));
    EXPECT_EQ(client_.PendingCount(), 1);
    // A Poll while the reply is held must return without running the callback.
    client_.Poll();
    EXPECT_FALSE(delivered);
    server_.Release();
    PollUntilIdle();
    EXPECT_TRUE(delivered);
}

TEST_F(HttpClientTest, RejectsBadRequestsWithoutStartingThem) {
    const HttpClient::Callback never = [](const HttpResponse&) {
        ADD_FAILURE() << "callback of a rejected request";
    };
    // Being well formed is not enough: ftp and file addresses are refused too. The refusal is an
    // exception from Get itself, so the callback must not run.
    for (const std::string url : {"", "not an address", "ftp://127.0.0.1/x", "file:///etc/passwd"})
        EXPECT_THROW(client_.Get(url, Options(5), never), std::runtime_error) << url;
    // A line break in the value would end the header and begin another, and a colon would end the
    // name early. An empty name is refused as well.
    for (const auto& header : {std::make_pair("X-Bad", "a\r\nInjected: 1"), std::make_pair("X:Bad", "a"),
                               std::make_pair("", "a")}) {
        HttpRequestOptions options = Options(5);
        options.headers.emplace_back(header.first, header.second);
        EXPECT_THROW(client_.Get(server_.Url("/ok"), options, never), std::runtime_error) << header.first;
    }
    // A refused request must not stay in the count, or polling until idle would wait for it in
    // vain.
    EXPECT_EQ(client_.PendingCount(), 0);
}

TEST_F(HttpClientTest, FailingCallbackIsLoggedAndOthersStillRun) {
    LogCapture log;
    int delivered = 0;
    // The exception must be caught inside the client. If it left Poll, it would end the polling,
    // and the second callback might not run.
    client_.Get(server_.Url("/ok"), Options(5),
                [](const HttpResponse&) { throw std::runtime_error("boom"); });
    client_.Get(server_.Url("/ok"), Options(5), [&](const HttpResponse&) { ++delivered; });
    PollUntilIdle();
    EXPECT_EQ(delivered, 1);
    EXPECT_TRUE(log.Contains("error in an HTTP completion: boom"));
}

TEST_F(HttpClientTest, ShutdownDeliversFinishedRequestsAndDropsSlowOnes) {
    bool quickDelivered = false;
    bool slowDelivered = false;
    client_.Get(server_.Url("/ok"), Options(5),
                [&](const HttpResponse& response) { quickDelivered = response.ok; });
    client_.Get(server_.Url("/slow"), Options(5), [&](const HttpResponse&) { slowDelivered = true; });
    // Makes sure the slow request is under way at the server, so that Shutdown really has
    // something to drop.
    ASSERT_TRUE(WaitForSlowRequests(1));
    const auto start = std::chrono::steady_clock::now();
    // The 0.1 seconds are time for running requests to finish: enough for "/ok", too short for the
    // held reply.
    client_.Shutdown(0.1);
    // The held reply would come after a second; Shutdown must not have waited for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_TRUE(quickDelivered);
    EXPECT_FALSE(slowDelivered);
    EXPECT_EQ(client_.PendingCount(), 0);
    // A dropped request must not be delivered by a later Poll either.
    client_.Poll();
    EXPECT_FALSE(slowDelivered);
    EXPECT_THROW(client_.Get(server_.Url("/ok"), Options(5), [](const HttpResponse&) {}), std::runtime_error);
    // Shutdown may be called again; with nothing left pending it has only to return.
    client_.Shutdown(1);
}

TEST_F(HttpClientTest, AwaitableGetResumesInsidePoll) {
    Scheduler scheduler;
    std::optional<HttpResponse> ok;
    std::optional<HttpResponse> failed;
    // The coroutine reaches its captures through this lambda object, so the lambda is kept in a
    // variable that outlives the tasks. The url is taken by value, which stores it in the
    // coroutine, since the caller's temporary is gone by the time the task resumes.
    const auto fetch = [&](std::string url, std::optional<HttpResponse>& into) -> Task<void> {
        Task<HttpResponse> get = client_.GetAsync(url, Options(5));
        into = co_await get;
    };
    StartTask(fetch(server_.Url("/ok"), ok));
    StartTask(fetch(server_.Url("/fail"), failed));
    EXPECT_FALSE(ok.has_value());
    // No scheduler phase is run in this test, so it is the polling that resumes both tasks.
    PollUntilIdle();
    ASSERT_TRUE(ok && failed);
    EXPECT_EQ(ok->body, "hello");
    EXPECT_EQ(failed->status, 500);
    // An unusable address throws from the call itself, before anything is awaited. The cast
    // discards the returned task on purpose.
    EXPECT_THROW(static_cast<void>(client_.GetAsync("ftp://127.0.0.1/", Options(5))), std::runtime_error);
}

TEST_F(HttpClientTest, ShutdownAbandonsAnAwaitingTask) {
    Scheduler scheduler;
    bool resumed = false;
    const auto fetch = [&]() -> Task<void> {
        Task<HttpResponse> get = client_.GetAsync(server_.Url("/slow"), Options(5));
        co_await get;
        resumed = true;
    };
    StartTask(fetch());
    ASSERT_TRUE(WaitForSlowRequests(1));
    // No time is allowed here, so the request is dropped while the task is still waiting for it.
    client_.Shutdown(0);
    // Running a phase gives the task a chance to resume, which it must not take. It must also be
    // gone from the live count, not left waiting for a reply that will never be delivered.
    scheduler.RunPhase(Phase::Update);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(scheduler.LiveTaskCount(), 0);
}

}  // namespace
}  // namespace ec
