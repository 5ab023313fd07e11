/*
 * Runs the HTTP client against a small local server, covering successful replies, header lookup,
 * failures and cancellation. Get hands back a shared request at once, and repeated Poll calls on
 * the client carry it forward until it is done. The request then holds status, body, headers and
 * error by itself, so it stays readable after its client is gone. Destroying a client ends the
 * requests it still has in flight as failures.
 */
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/LocalHttpServer.h"

namespace eng {
namespace {

using test::LocalHttpServer;
using test::RefusingPort;

// Polls the way the frame loop does until the request is done; bounded, since the server is our own.
bool PollUntilDone(HttpClient& client, const HttpRequest& request) {
    // A steady clock is used so that a change of the system time cannot shorten or stretch the
    // five-second limit.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!request.IsDone() && std::chrono::steady_clock::now() < giveUp) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more rather than assumed, since the loop may also have ended on the time limit.
    return request.IsDone();
}

TEST(HttpTest, SuccessfulGetExposesBodyStatusAndHeaders) {
    LocalHttpServer server(LocalHttpServer::Reply("200 OK",
                                                  "Date:   Tue, 15 Nov 1994 08:12:31 GMT \r\n"
                                                  "X-Tag: first\r\n"
                                                  "x-tag: second\r\n",
                                                  "hello otters"));
    HttpClient client;
    const auto request = client.Get(server.Url("/time"), 5.0);
    // Nothing has been polled yet, so the request must still be pending even if the server is
    // quick.
    EXPECT_FALSE(request->IsDone());
    ASSERT_TRUE(PollUntilDone(client, *request));

    EXPECT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Body(), "hello otters");
    // The server sent three spaces before the value and one after it; both are trimmed.
    EXPECT_EQ(request->Header("date"), "Tue, 15 Nov 1994 08:12:31 GMT");
    EXPECT_EQ(request->Header("DATE"), request->Header("date"));
    // Both spellings name one header, and the later value replaces "first".
    EXPECT_EQ(request->Header("X-Tag"), "second");
    EXPECT_EQ(request->Header("Missing"), std::nullopt);
    // A finished request no longer counts as active, even while the test still holds it.
    EXPECT_EQ(client.ActiveCount(), 0);
}

TEST(HttpTest, HeadersComeFromTheFinalResponseAndOutliveTheClient) {
    struct Lookup {
        const char* name;
        std::optional<std::string> expected;
    };
    struct Case {
        const char* name;
        std::string reply;
        std::vector<Lookup> lookups;
    };
    // The first reply holds two header blocks. The 100 block brings X-Early, then the 200 status
    // line starts afresh, so only X-Late can be found. In the last case content-length is 4, the
    // length of "gone".
    const Case cases[] = {
        {"an interim response's headers are dropped",
         "HTTP/1.1 100 Continue\r\nX-Early: 1\r\n\r\n" +
             LocalHttpServer::Reply("200 OK", "X-Late: 2\r\n", "ok"),
         {{"X-Early", std::nullopt}, {"x-late", "2"}}},
        {"folded, empty and colon-bearing values",
         LocalHttpServer::Reply("200 OK",
                                "X-Long: one\r\n  two\r\n"
                                "X-Empty:\r\n"
                                "Location: http://a:80/b\r\n",
                                ""),
         {{"x-long", "one two"}, {"X-EMPTY", ""}, {"location", "http://a:80/b"}, {"Loc", std::nullopt}}},
        {"an error status still has its headers",
         LocalHttpServer::Reply("404 Not Found", "Retry-After: 120\r\n", "gone"),
         {{"retry-after", "120"}, {"content-length", "4"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(c.reply);
        // Declared outside the inner block so that the lookups below run after the client has been
        // destroyed.
        std::shared_ptr<HttpRequest> request;
        {
            HttpClient client;
            request = client.Get(server.Url(), 5.0);
            ASSERT_TRUE(PollUntilDone(client, *request));
        }
        for (const Lookup& lookup : c.lookups) {
            EXPECT_EQ(request->Header(lookup.name), lookup.expected) << lookup.name;
        }
    }

    // With the connection refused no response ever arrives, so a lookup finds nothing instead of
    // failing.
    RefusingPort refusing;
    HttpClient client;
    const auto unanswered = client.Get("http://127.0.0.1:" + std::to_string(refusing.Port()) + "/", 5.0);
    ASSERT_TRUE(PollUntilDone(client, *unanswered));
    EXPECT_EQ(unanswered->Header("date"), std::nullopt);
}

TEST(HttpTest, FailuresReportStatusAndReason) {
    struct Case {
        const char* name;
        std::optional<std::string> reply;  // nullopt: the server accepts and never answers
        bool refuse;                       // no server at all: the connection is refused
        const char* urlOverride;           // used instead of the server's URL when set
        double timeoutSeconds;
        int status;
        const char* errorFragment;
        // The default lets a row leave this out; only the body cap case sets its own limit.
        size_t maxBodyBytes = HttpClient::kDefaultMaxBodyBytes;
    };
    // Status stays 0 when no HTTP response came, as for a timeout, a refused connection or a file
    // URL. A response keeps its real status even when the request fails: the 2000-byte body breaks
    // the 1000-byte cap, yet the status is 200. The 302 row shows that a redirect ends the request
    // as a failure. Its 0.3 second timeout lets the silent server case finish well inside the
    // five-second polling limit.
    const Case cases[] = {
        {"not found", LocalHttpServer::Reply("404 Not Found", "Date: x\r\n", "no such page"), false, nullptr,
         5.0, 404, "HTTP 404"},
        {"server error", LocalHttpServer::Reply("503 Service Unavailable", "", ""), false, nullptr, 5.0, 503,
         "HTTP 503"},
        {"redirect not followed",
         LocalHttpServer::Reply("302 Found", "Location: http://127.0.0.1:1/\r\n", ""), false, nullptr, 5.0,
         302, "HTTP 302"},
        {"never answers", std::nullopt, false, nullptr, 0.3, 0, "timed out"},
        {"refused", std::nullopt, true, nullptr, 5.0, 0, "connect"},
        {"body over the cap", LocalHttpServer::Reply("200 OK", "", std::string(2000, 'x')), false, nullptr,
         5.0, 200, "larger than 1000 bytes", 1000},
        {"not http", std::nullopt, false, "file:///etc/hostname", 5.0, 0, "file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both helpers are optional because a row needs at most one, and they live outside the
        // branches so that they last through the request.
        std::optional<LocalHttpServer> server;
        std::optional<RefusingPort> refusing;
        std::string url;
        if (c.urlOverride) {
            url = c.urlOverride;
        } else if (c.refuse) {
            refusing.emplace();
            url = "http://127.0.0.1:" + std::to_string(refusing->Port()) + "/";
        } else {
            server.emplace(c.reply);
            url = server->Url();
        }
        HttpClient client(c.maxBodyBytes);
        const auto request = client.Get(url, c.timeoutSeconds);
        ASSERT_TRUE(PollUntilDone(client, *request));

        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->Status(), c.status);
        EXPECT_FALSE(request->Error().empty());
        EXPECT_NE(request->Error().find(c.errorFragment), std::string::npos) << request->Error();
        // The file exists on many systems, so an empty body shows that none of it was read.
        if (c.urlOverride) {
            EXPECT_EQ(request->Body(), "");
        }
    }
}

TEST(HttpTest, CancelledAndOrphanedRequestsEndAsFailures) {
    // A server that never answers keeps both requests pending, so only Cancel or the client's end
    // can finish them.
    LocalHttpServer silent(std::nullopt);
    std::shared_ptr<HttpRequest> orphan;
    {
        HttpClient client;
        const auto cancelled = client.Get(silent.Url(), 5.0);
        orphan = client.Get(silent.Url(), 5.0);
        client.Poll();
        ASSERT_FALSE(cancelled->IsDone());

        // Cancel takes effect on the request at once, without a Poll in between.
        cancelled->Cancel();
        EXPECT_TRUE(cancelled->IsDone());
        EXPECT_FALSE(cancelled->Succeeded());
        EXPECT_EQ(cancelled->Error(), "cancelled");
        // The client gets one more Poll before its active count is checked, leaving just the
        // orphan.
        client.Poll();
        EXPECT_EQ(client.ActiveCount(), 1);  // the cancelled transfer was let go
        EXPECT_FALSE(orphan->IsDone());
    }
    // The orphan was never cancelled by hand: it ended when the client went out of scope, and the
    // shared handle keeps it readable.
    EXPECT_TRUE(orphan->IsDone());
    EXPECT_FALSE(orphan->Succeeded());
    EXPECT_NE(orphan->Error().find("cancelled"), std::string::npos);
}

}  // namespace
}  // namespace eng
