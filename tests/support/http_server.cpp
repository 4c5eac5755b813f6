/*
 * Runs a scripted HTTP server inside the test process. The test's calls change a script under one
 * mutex, and each connection has its own thread that serves its requests one after another. For a
 * request, the lock is held just long enough to log it and settle how it will be answered; the
 * handler, the alterations, the range cut and the sending follow without it, in that order.
 * Stalled replies wait on a condition variable for a release or for the server to stop.
 */
#include "support/http_server.h"

#include <httplib.h>
#include <poll.h>
#include <utility>

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace support {
namespace {

/// A pool would let stalled replies hold up the others.
class ThreadPerConnection final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override { _threads.emplace_back(std::move(task)); }
    // Destroying a jthread joins it, so this returns once every connection's thread has ended;
    // stalled or idle ones must have been woken before.
    void shutdown() override { _threads.clear(); }

private:
    std::vector<std::jthread> _threads;
};

HttpRequest recordOf(const httplib::Request& request, std::string body) {
    HttpRequest record{.method = request.method,
                       .path = request.path,
                       .target = request.target,
                       .query = {request.params.begin(), request.params.end()},
                       .contentType = request.get_header_value("Content-Type"),
                       .body = std::move(body),
                       .clientPort = request.remote_port};
    // Only the start counts: "bytes=10-19" is kept as 10, and a suffix range such as "bytes=-5",
    // whose first is -1, leaves rangeStart empty.
    if (!request.ranges.empty() && request.ranges[0].first >= 0) record.rangeStart = request.ranges[0].first;
    return record;
}

void applyRange(HttpReply& reply, std::size_t start) {
    const std::size_t size = reply.body.size();
    const bool inside = start < size;
    const std::string range = inside ? std::to_string(start) + "-" + std::to_string(size - 1) : "*";
    reply.status = inside ? 206 : 416;
    reply.headers["Content-Range"] = "bytes " + range + "/" + std::to_string(size);
    reply.body.erase(0, start);
}

bool covers(std::string_view pattern, std::string_view path) { return pattern.empty() || pattern == path; }

}  // namespace

class HttpServer::Service final : private httplib::Server {
public:
    using Handler = HttpServer::Handler;

    /// What the test has set and what it can see.
    struct Script {
        std::map<std::string, Handler> handlers;
        std::optional<base::Path> folder;
        std::map<std::string, Alteration> alterations;
        std::vector<std::pair<std::string, Alteration>> singleAlterations;
        std::vector<HttpRequest> log;
        // Counts up and is never reset. A reply admitted at 2 waits for 3, so a release from
        // before its request does not let it go.
        int releases = 0;
    };

    Service() {
        new_task_queue = [] { return new ThreadPerConnection; };
        set_tcp_nodelay(true);
        set_socket_options([](socket_t) {});  // The default lets other processes share the port.
        Get(".*", [this](const auto& request, auto& response) { answer(request, {}, response); });
        Post(".*", [this](const auto& request, auto& response, const httplib::ContentReader& read) {
            std::string body;
            read([&](const char* data, std::size_t size) { return body.append(data, size), true; });
            answer(request, std::move(body), response);
        });
        _port = bind_to_any_port("127.0.0.1");
        if (_port < 0) throw base::IoError("No loopback port is free");
        ::listen(svr_sock_, SOMAXCONN);  // The library's backlog of 5 makes a burst of connections wait a second.
        _listener = std::jthread([this] { listen_after_bind(); });
        while (!is_running()) std::this_thread::yield();
    }
    ~Service() override { hangUp(); }

    int port() const { return _port; }

    template <class Action>
    auto withScript(Action action) {
        // The action runs under the lock, which is not recursive, so it must not call back into
        // the server. Notifying beforehand is enough, as waiting threads cannot test their
        // condition until the lock is free.
        const std::scoped_lock lock(_mutex);
        _changed.notify_all();
        return action(_script);
    }

    void hangUp() {
        {
            const std::scoped_lock lock(_mutex);
            if (std::exchange(_stopped, true)) return;
            // Wakes the threads that wait in poll or in a read, but leaves closing the sockets to
            // them.
            for (const socket_t socket : _connections) ::shutdown(socket, SHUT_RDWR);
        }
        _changed.notify_all();
        stop();
        // Comes after the lock is released, because ending connections need it to take themselves
        // out of the set.
        _listener.join();
    }

private:
    /// Replaces the library's loop, which sits out its keep-alive time before it notices a stop.
    bool process_and_close_socket(socket_t socket) override {
        // One lock covers both the test and the insertion: either hangUp finds this socket in the
        // set, or this thread sees _stopped and serves nothing.
        bool open = withScript([&](Script&) { return !_stopped && _connections.insert(socket).second; });
        while (open) {
            pollfd readable{.fd = socket, .events = POLLIN};
            ::poll(&readable, 1, -1);
            open = httplib::detail::process_client_socket(socket, 30, 0, 30, 0, [this](httplib::Stream& stream) {
                bool closed = false;
                return process_request(stream, false, closed, nullptr) && !closed;
            });
        }
        // Must come before the close: after it the system may give the same number to a new
        // connection, whose insertion would then fail.
        withScript([&](Script&) { _connections.erase(socket); });
        ::close(socket);
        return true;
    }

    /// How one request is to be answered; it is carried out without the lock.
    struct Plan {
        Handler handler;
        std::vector<Alteration> alterations;
        int releases = 0;
    };

    static Handler findHandler(const Script& script, const std::string& path) {
        if (script.handlers.contains(path)) return script.handlers.at(path);
        const auto file = script.folder ? base::tryJoinInside(*script.folder, path.substr(1)) : std::nullopt;
        if (file && base::isFile(*file))
            return [file](const HttpRequest&) {
                return HttpReply{.body = std::string(base::asText(base::readFile(*file)))};
            };
        if (script.handlers.contains("")) return script.handlers.at("");
        return [](const HttpRequest&) { return HttpReply{.status = 404}; };
    }

    // Logging and noting the release count under one lock means that a test that has seen the
    // request in the log can free its reply with the next release.
    static Plan admit(Script& script, const HttpRequest& request) {
        script.log.push_back(request);
        Plan plan{.handler = findHandler(script, request.path), .releases = script.releases};
        for (const auto& [path, alter] : script.alterations)
            if (alter && covers(path, request.path)) plan.alterations.push_back(alter);
        // Takes the first match alone and leaves the rest for later requests: after once() with
        // 503 and then 404 for one path, the first request gets 503, the second 404 and the third
        // the usual reply. Coming last, it works on what the standing alterations have made.
        const auto single = std::ranges::find_if(script.singleAlterations,
                                                 [&](const auto& entry) { return covers(entry.first, request.path); });
        if (single != script.singleAlterations.end()) {
            plan.alterations.push_back(std::move(single->second));
            script.singleAlterations.erase(single);
        }
        return plan;
    }

    void answer(const httplib::Request& raw, std::string body, httplib::Response& response) {
        const HttpRequest request = recordOf(raw, std::move(body));
        const_cast<httplib::Request&>(raw)
            .ranges.clear();  // Or the library would apply them, whatever the script says.

        const Plan plan = withScript([&](Script& script) { return admit(script, request); });
        // Without the lock, so a handler may call the server's methods and a slow one holds up
        // just its own connection.
        HttpReply reply = plan.handler(request);
        for (const Alteration& alter : plan.alterations) alter(reply);
        // Judged after the alterations: a reply turned into a 503 keeps its body whole even if a
        // range was asked for.
        if (reply.status == 200 && request.rangeStart && !reply.ignoreRange) applyRange(reply, *request.rangeStart);
        if (reply.stall) awaitRelease(plan.releases);

        response.status = reply.status;
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        // The provider runs after this method has returned, so it owns the reply. An empty body
        // gets none, and stallAfter and cutAfter then have no effect.
        if (const std::size_t size = reply.body.size()) {
            response.set_content_provider(size, "application/octet-stream",
                                          [this, reply = std::move(reply), releases = plan.releases](
                                              auto, auto, auto& sink) { return sendBody(reply, releases, sink); });
        }
    }

    bool sendBody(const HttpReply& reply, int releases, httplib::DataSink& sink) {
        // With 1000 bytes, stallAfter 40 and cutAfter 100, this sends 40, waits, sends 60 and
        // answers false, since 100 is not 1000; the library then drops the connection short of the
        // promised length. An unset limit becomes SIZE_MAX, which substr clamps to the end.
        const std::string_view body = std::string_view(reply.body).substr(0, reply.cutAfter.value_or(SIZE_MAX));
        const std::string_view head = body.substr(0, reply.stallAfter.value_or(SIZE_MAX));
        const auto send = [&](std::string_view piece) {
            return piece.empty() || sink.write(piece.data(), piece.size());
        };
        if (!send(head)) return false;
        if (reply.stallAfter) awaitRelease(releases);
        return send(body.substr(head.size())) && body.size() == reply.body.size();
    }

    void awaitRelease(int releasesSoFar) {
        std::unique_lock lock(_mutex);
        // A stop ends the wait as well, or hangUp would wait forever for the stalled thread.
        _changed.wait(lock, [&] { return _stopped || _script.releases > releasesSoFar; });
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    Script _script;
    std::set<socket_t> _connections;
    bool _stopped = false;
    int _port = 0;
    std::jthread _listener;
};

HttpServer::HttpServer() : _service(std::make_unique<Service>()) {}

HttpServer::~HttpServer() = default;

int HttpServer::port() const { return _service->port(); }

std::string HttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port()) + std::string(path);
}

void HttpServer::handle(std::string path, Handler handler) {
    _service->withScript([&](auto& script) { script.handlers[path] = std::move(handler); });
}

void HttpServer::reply(std::string path, HttpReply reply) {
    const auto shared = std::make_shared<const HttpReply>(std::move(reply));
    handle(std::move(path), [shared](const HttpRequest&) { return *shared; });
}

void HttpServer::serve(std::string path, std::string_view body) { reply(std::move(path), {.body = std::string(body)}); }

void HttpServer::serveFolder(base::Path folder) {
    _service->withScript([&](auto& script) { script.folder = std::move(folder); });
}

void HttpServer::once(std::string path, HttpReply reply) {
    // Replaces the finished reply, so the usual handler still runs, and a 200 given here is still
    // subject to a requested range.
    alterOnce(std::move(path), [reply = std::move(reply)](HttpReply& usual) { usual = reply; });
}

void HttpServer::alterOnce(std::string path, Alteration alter) {
    _service->withScript([&](auto& script) { script.singleAlterations.emplace_back(path, std::move(alter)); });
}

void HttpServer::alter(std::string path, Alteration alter) {
    _service->withScript([&](auto& script) { script.alterations[path] = std::move(alter); });
}

void HttpServer::release() {
    _service->withScript([](auto& script) { ++script.releases; });
}

void HttpServer::stop() { _service->hangUp(); }

std::vector<HttpRequest> HttpServer::requests(std::string_view path) const {
    std::vector<HttpRequest> log = _service->withScript([](auto& script) { return script.log; });
    std::erase_if(log, [&](const HttpRequest& request) { return !covers(path, request.path); });
    return log;
}

std::vector<std::string> HttpServer::requestedPaths() const {
    std::vector<std::string> paths;
    for (const HttpRequest& request : requests()) paths.push_back(request.path);
    return paths;
}

void HttpServer::clearRequests() {
    _service->withScript([](auto& script) { script.log.clear(); });
}

}  // namespace support
