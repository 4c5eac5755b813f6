#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/files.h"

namespace support {

struct HttpRequest {
    std::string method;
    std::string path;    ///< Decoded, without the query.
    std::string target;  ///< As it was sent, with the query.
    std::map<std::string, std::string> query;
    std::string contentType;
    std::string body;
    std::optional<std::int64_t> rangeStart;
    int clientPort = 0;  ///< The same for the requests of one connection.
};

struct HttpReply {
    int status = 200;
    /// The whole of it: for status 200 the server cuts out a requested range and answers 206, or 416 beyond the end.
    std::string body;
    std::map<std::string, std::string> headers;

    bool ignoreRange = false;
    /// Sends nothing, not even the headers, until `HttpServer::release`.
    bool stall = false;
    /// Sends this many bytes of the body, and the rest after `HttpServer::release`.
    std::optional<std::size_t> stallAfter;
    /// Promises the whole body, sends this many bytes of it and hangs up.
    std::optional<std::size_t> cutAfter;
};

/// An HTTP server on a free loopback port that answers as a test tells it to, faults included. Any thread.
///
///     server.serveFolder(content);
///     server.once("/a.bin", {.status = 503});
///     server.alterOnce("/a.bin", [](HttpReply& reply) { reply.cutAfter = 100; });
///
/// Paths begin with "/"; the empty path stands for every path. What nothing serves is a 404.
class HttpServer {
public:
    /// Called on the server's threads, several at a time.
    using Handler = std::function<HttpReply(const HttpRequest&)>;
    using Alteration = std::function<void(HttpReply&)>;

    HttpServer();
    ~HttpServer();

    int port() const;
    /// "http://127.0.0.1:port" and the path.
    std::string url(std::string_view path = {}) const;

    // Standing answers. A path's own comes before the folder, and the folder before the one for every path.
    void handle(std::string path, Handler handler);
    void reply(std::string path, HttpReply reply);
    void serve(std::string path, std::string_view body);
    void serve(std::string path, base::ByteSpan body) { serve(std::move(path), base::asText(body)); }
    void serveFolder(base::Path folder);

    // Faults for one request each, used up in the order given.
    void once(std::string path, HttpReply reply);
    void alterOnce(std::string path, Alteration alter);
    /// Changes every reply for the path, until it is replaced or set to null.
    void alter(std::string path, Alteration alter);

    /// Lets the replies that are stalled now go on. A request that is in the log counts.
    void release();
    /// Hangs up on everybody at once; connections are refused from then on.
    void stop();

    /// In order of arrival. A request is logged before it is answered.
    std::vector<HttpRequest> requests(std::string_view path = {}) const;
    std::vector<std::string> requestedPaths() const;
    void clearRequests();

private:
    class Service;
    std::unique_ptr<Service> _service;
};

}  // namespace support
