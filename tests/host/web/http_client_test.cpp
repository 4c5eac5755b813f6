/*
 * Checks the HTTP client against a local server that can redirect, ignore a range, cut a body or
 * stall. A get() settles the status, and read() then delivers the body in pieces; fetch() does
 * both. Each test keeps one client for all its requests, so a later request also shows what an
 * earlier one left behind.
 */
#include "host/web/http_client.h"

#include <thread>

#include "support/host_test.h"
#include "support/http_server.h"

namespace host {
namespace {

using namespace std::chrono_literals;
using testing::Property;
using testing::Throws;

struct HttpClientTest : testing::Test {
    HttpClientTest() {
        // Counting upwards makes the text differ from place to place, so a lost or misplaced piece
        // shows in the comparison.
        for (int i = 0; body.size() < 700'000; ++i) body += std::to_string(i);
        server.serve("/file", body);
    }

    void readInPieces() {
        // A count of 0 ends the body. Each piece is appended at once, so what came before an error
        // is kept.
        std::array<std::byte, 5000> buffer;
        while (const std::size_t count = client.read(buffer)) received += base::asText(std::span(buffer).first(count));
    }

    std::string fetch(std::string_view path, const HttpOptions& options = {}) {
        received.clear();
        client.get(server.url(path), options);
        readInPieces();
        return received;
    }

    support::HttpServer server;
    HttpClient client;
    std::string body, received;
};

TEST_F(HttpClientTest, FollowsRedirectsAndKeepsItsConnection) {
    server.reply("/moved", {.status = 302, .body = "elsewhere", .headers = {{"Location", "/file"}}});
    client.get(server.url("/moved"));
    EXPECT_EQ(client.status(), 200);
    EXPECT_EQ(client.contentLength(), std::ssize(body));
    readInPieces();
    // Comparing inside EXPECT_TRUE keeps 700 kB of text out of a failure message.
    EXPECT_TRUE(received == body);

    EXPECT_TRUE(fetch("/file") == body);
    // The same client port on the first and the last request means that they shared one
    // connection.
    EXPECT_EQ(server.requests().front().clientPort, server.requests().back().clientPort);
}

TEST_F(HttpClientTest, StatusTellsWhetherARangeWasHonoured) {
    EXPECT_TRUE(fetch("/file", {.rangeStart = 1000}) == body.substr(1000));
    EXPECT_EQ(client.status(), 206);

    // A server may answer a range with the whole body and 200, so a caller must see 206 before it
    // appends to what it has.
    server.alterOnce("/file", [](auto& reply) { reply.ignoreRange = true; });
    EXPECT_TRUE(fetch("/file", {.rangeStart = 1000}) == body);
    EXPECT_EQ(client.status(), 200);

    // The range of the last request must not carry over into this one.
    fetch("/file");
    EXPECT_FALSE(server.requests().back().rangeStart);
}

TEST_F(HttpClientTest, FailuresCarryTheirStatusAndLeaveItUsable) {
    const auto failsWith = [](int status) { return Throws<HttpError>(Property(&HttpError::status, status)); };
    server.reply("/escape", {.status = 302, .headers = {{"Location", "file:///etc/passwd"}}});
    EXPECT_THAT([&] { fetch("/missing"); }, failsWith(404));
    EXPECT_THAT([&] { fetch("/file", {.rangeStart = 9'000'000}); }, failsWith(416));
    // A redirect to a file address is not followed, and the error carries the redirect's own
    // status.
    EXPECT_THAT([&] { fetch("/escape"); }, failsWith(302));

    client.get(server.url("/file"));  // left unread: the next request drops it
    EXPECT_TRUE(fetch("/file") == body);

    server.stop();
    // With no reply at all there is no status to carry, hence 0.
    EXPECT_THAT([&] { fetch("/file"); }, failsWith(0));
}

TEST_F(HttpClientTest, ACutBodyGivesItsBytesAndThenAnError) {
    server.alterOnce("/file", [](auto& reply) { reply.cutAfter = 100; });
    client.get(server.url("/file"));
    EXPECT_THROW(readInPieces(), HttpError);
    EXPECT_EQ(received, body.substr(0, 100));
}

TEST_F(HttpClientTest, AStallEndsByTimeOutOrByAStop) {
    server.once("/file", {.stall = true});
    EXPECT_THROW(fetch("/file", {.timeout = 30ms}), HttpError);

    server.reply("/slow", {.body = "abcdef", .stallAfter = 3});
    std::stop_source stop;
    // With a time limit of an hour, only the stop can end the read once the first three bytes have
    // come.
    client.get(server.url("/slow"), {.timeout = 1h, .stop = stop.get_token()});
    // Declared after the stop source, so it is joined before that source goes away.
    const std::jthread canceller([&] {
        std::this_thread::sleep_for(20ms);
        stop.request_stop();
    });
    EXPECT_THROW(readInPieces(), HttpError);
}

}  // namespace
}  // namespace host
