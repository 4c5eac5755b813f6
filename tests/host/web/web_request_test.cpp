/*
 * Checks web requests, which start when they are made and finish while frames run, so the tests
 * drive frames with runUntil() before they look at an outcome. Web addresses, plain paths and file
 * addresses are read through the same result, status, text and error.
 */
#include "host/web/web_request.h"

#include "support/host_test.h"
#include "support/http_server.h"

namespace host {
namespace {

using Result = WebRequest::Result;

struct WebRequestTest : support::HostTest {
    support::HttpServer server;
};

TEST_F(WebRequestTest, EveryKindOfAddressCompletesOnALaterFrame) {
    // Names under .invalid do not resolve, so the requests to the local server succeed only if
    // they do not go through this proxy.
    setenv("http_proxy", "http://proxy.invalid:1", 1);
    const std::string file = scratchFolder() / "a.txt";
    // The file starts with a UTF-8 byte order mark, which text() must leave out.
    base::writeFile(file, "\xEF\xBB\xBFhello");
    server.serveFolder(scratchFolder());
    server.reply("/busy", {.status = 503, .body = "later"});
    server.reply("/cut", {.body = "abcdef", .cutAfter = 2});
    server.reply("/garbled", {.body = "no gzip", .headers = {{"Content-Encoding", "gzip"}}});

    // A missing file reports 404 as a server would. An error status keeps its body, while a body
    // that is cut or cannot be decoded keeps status 200 but gives no text.
    for (const auto& [url, result, status, text] : std::vector<std::tuple<std::string, Result, int, std::string>>{
             {server.url("/a.txt?t=1"), Result::Success, 200, "hello"},
             {file, Result::Success, 200, "hello"},
             {"file://" + file, Result::Success, 200, "hello"},
             {file + ".missing", Result::ProtocolError, 404, ""},
             {server.url("/busy"), Result::ProtocolError, 503, "later"},
             {server.url("/cut"), Result::ConnectionError, 200, ""},
             {server.url("/garbled"), Result::DataError, 200, ""},
             {"ftp://127.0.0.1/a", Result::ConnectionError, 0, ""}}) {
        SCOPED_TRACE(url);
        const auto request = WebRequest::get(url);
        // This holds for local files and unsupported schemes too: no outcome shows before a frame
        // has run.
        EXPECT_EQ(request->result(), Result::InProgress);
        ASSERT_TRUE(runUntil([&] { return request->isDone(); }));
        EXPECT_EQ(request->result(), result);
        EXPECT_EQ(request->status(), status);
        EXPECT_EQ(request->text(), text);
        EXPECT_EQ(request->error().empty(), result == Result::Success);
    }
}

TEST_F(WebRequestTest, AStalledRequestHoldsUpNeitherOthersNorTheShutdown) {
    server.reply("/stall", {.stall = true});
    const auto patient = WebRequest::get(server.url("/stall"));
    const auto hasty = WebRequest::get(server.url("/stall"), 0.03f);
    ASSERT_TRUE(runUntil([&] { return hasty->isDone(); }));
    EXPECT_EQ(hasty->result(), Result::ConnectionError);
    // This request is still stalled when the test ends, so the tear-down has to end it and not
    // wait for it.
    EXPECT_FALSE(patient->isDone());
}

TEST_F(WebRequestTest, AForgottenPostArrivesFormEncoded) {
    const std::string filler(10'000, 'x');
    // The returned request is dropped at once, so the transfer must not depend on the caller
    // holding it.
    WebRequest::post(server.url("/log"), "a b==" + filler);
    ASSERT_TRUE(runUntil([&] { return !server.requests().empty(); }));
    const support::HttpRequest seen = server.requests()[0];
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
    // The form encoding turns the space into a plus and each equals sign into %3d, with lower-case
    // digits.
    EXPECT_EQ(seen.body, "a+b%3d%3d" + filler);
    EXPECT_THROW(WebRequest::post("", "a"), base::ArgumentError);
}

}  // namespace
}  // namespace host
