#include <httplib.h>

#include <nlohmann/json.hpp>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>

#include "base/files.h"
#include "base/json.h"
#include "devserver/game_server.h"

// The servers that a development build of the client talks to, on the loopback interface: the version service, the
// content server (with ranges) and the analytics endpoint, beside the game server.
namespace {

struct Options {
    std::string content;  ///< The folder served under "/content/".
    std::string portFile;
    std::string app;  ///< An application package to point at these servers.
    int port = 0;
    std::vector<std::string> faults;  ///< How answers go wrong, to try a client's recovery.
};

std::atomic<httplib::Server*> running = nullptr;

void stop(int) {
    if (httplib::Server* server = running.load()) server->stop();
}

/// Answers a request for content itself when a fault is asked for, to try a client's recovery. The first answer for
/// each bundle is cut short ("cut": half the body, then the connection drops) or has a byte changed ("corrupt"); with
/// "ignore-range" every bundle's answer is the whole file with 200, whatever range was asked for. "down" cuts the
/// answer for the second bundle asked for and then stops the server, as one that goes down in the middle of a patch.
/// "bad-manifest" and "bad-version-file" make the first answer for a manifest, or for a package's version file, a text
/// that is neither. Other requests go on to the static mount.
class FaultyContent {
public:
    FaultyContent(std::string content, const std::vector<std::string>& faults)
        : _content(std::move(content)), _faults(faults.begin(), faults.end()) {}

    httplib::Server::HandlerResponse answer(const httplib::Request& request, httplib::Response& response) {
        if (_faults.empty() || request.method != "GET" || !request.path.starts_with("/content/") ||
            request.path.find("..") != std::string::npos)
            return httplib::Server::HandlerResponse::Unhandled;
        if (request.path.ends_with(".manifest")) return answerText(request, response, "bad-manifest", "no manifest");
        if (request.path.ends_with(".version"))
            return answerText(request, response, "bad-version-file", "<html>no version</html>");
        if (!request.path.ends_with(".bundle")) return httplib::Server::HandlerResponse::Unhandled;

        const bool first = firstAnswer(request.path);
        if (!first && !_faults.contains("ignore-range")) return httplib::Server::HandlerResponse::Unhandled;
        const bool goDown = _faults.contains("down") && ++_bundleAnswers == 2;
        if (first && !goDown && !_faults.contains("cut") && !_faults.contains("corrupt") &&
            !_faults.contains("ignore-range"))
            return httplib::Server::HandlerResponse::Unhandled;
        std::ifstream file(_content + request.path.substr(std::string_view("/content").size()), std::ios::binary);
        if (!file) return httplib::Server::HandlerResponse::Unhandled;
        std::string body((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (first && _faults.contains("corrupt") && !body.empty()) body[body.size() / 2] ^= 0x20;
        // The server library cuts a body to the asked range after any handler; the request is the server's own, so
        // forgetting the range here is what makes it ignored.
        const_cast<httplib::Request&>(request).ranges.clear();
        response.status = 200;
        if (goDown || (first && _faults.contains("cut"))) {
            const std::size_t size = body.size();
            response.set_content_provider(
                size, "application/octet-stream",
                [body = std::move(body), goDown](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset >= body.size() / 2) {  // Drops the connection mid-body.
                        if (goDown) stop(0);
                        return false;
                    }
                    sink.write(body.data() + offset, body.size() / 2 - offset);
                    return true;
                });
        } else {
            response.set_content(std::move(body), "application/octet-stream");
        }
        return httplib::Server::HandlerResponse::Handled;
    }

private:
    bool firstAnswer(const std::string& path) {
        const std::lock_guard lock(_mutex);
        return _answered.insert(path).second;
    }

    httplib::Server::HandlerResponse answerText(const httplib::Request& request, httplib::Response& response,
                                                const char* fault, const char* text) {
        if (!_faults.contains(fault) || !firstAnswer(request.path)) return httplib::Server::HandlerResponse::Unhandled;
        response.status = 200;
        response.set_content(text, "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    }

    std::string _content;
    std::set<std::string> _faults;
    std::mutex _mutex;
    std::set<std::string> _answered;
    std::atomic<int> _bundleAnswers = 0;
};

/// The version service's reply: the content address on this server.
std::string versionReply(int port, bool bad) {
    if (bad) return R"({"status": 1})";  // A good status that names no content.
    return R"({"status": 1, "msg": "", "data": {"download": true, "audit": false, "tover": "", "url": "http://127.0.0.1:)" +
           std::to_string(port) + R"(/content", "forceUpdate": false, "login": "", "login2": "", "pt": ""}})";
}

/// Points the application package's start-up file "streaming/PlatformCfg.txt" at these servers: the version service,
/// its spare, the content, the analytics endpoint and the game server. Its other members stay as they are. A file that
/// it makes names the test channel, as the launcher takes none of a file that names no channel.
void pointAt(const std::string& app, int port, const ovix::devserver::GameServer& game) {
    const base::Path file = base::Path(app) / "streaming" / "PlatformCfg.txt";
    base::Json cfg =
        base::isFile(file) ? base::parseJson(base::readTextFile(file)) : base::Json::object({{"platform", "Test"}});
    if (!cfg.is_object()) throw base::FormatError(file.string() + " is no JSON object");
    const std::string address = "http://127.0.0.1:" + std::to_string(port);
    cfg["server"] = address;
    cfg["serverSpare"] = address;
    cfg["cdn"] = address + "/content";
    cfg["galog_server"] = address + "/analytics";
    cfg["game_server"] = "127.0.0.1";
    cfg["game_tcp_port"] = game.tcpPort();
    cfg["game_kcp_port"] = game.kcpPort();
    base::writeFile(file, base::jsonText(cfg) + "\n");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Serves the version service, the content and the analytics endpoint for a development client.");
    Options options;
    app.add_option("--content", options.content, "The content server's folder")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--port", options.port, "The port; 0 takes a free one")->check(CLI::Range(0, 65535));
    app.add_option("--port-file", options.portFile,
                   "Where to write the ports once the servers listen: this one's, the game server's TCP and KCP ones");
    app.add_option("--app", options.app,
                   "An application package whose streaming/PlatformCfg.txt is pointed at these servers, before the "
                   "port file is written")
        ->check(CLI::ExistingDirectory);
    app.add_option("--fault", options.faults,
                   "Mistreat the answers: cut, corrupt (each bundle's first answer), ignore-range, down (the server "
                   "stops while it sends the first bundle), bad-manifest, bad-version-file (the first answer for "
                   "each), bad-version (every answer of the version service)")
        ->check(CLI::IsMember(
            {"cut", "corrupt", "ignore-range", "down", "bad-manifest", "bad-version-file", "bad-version"}));
    CLI11_PARSE(app, argc, argv);

    httplib::Server server;
    std::atomic<int> versionRequests = 0, analyticsPosts = 0;
    int port = 0;
    const bool badVersion = std::ranges::count(options.faults, "bad-version") > 0;
    server.Get("/version", [&](const httplib::Request& request, httplib::Response& response) {
        ++versionRequests;
        std::printf("version request %d: %s\n", versionRequests.load(), request.target.c_str());
        std::fflush(stdout);
        response.set_content(versionReply(port, badVersion), "application/json");
    });
    server.Post("/analytics", [&](const httplib::Request&, httplib::Response& response) {
        ++analyticsPosts;
        response.set_content("{}", "application/json");
    });
    FaultyContent faulty(options.content, options.faults);
    server.set_pre_routing_handler(
        [&](const httplib::Request& request, httplib::Response& response) { return faulty.answer(request, response); });
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        if (request.path.starts_with("/content/"))
            std::printf("%d %s %s\n", response.status, request.method.c_str(), request.path.c_str());
        std::fflush(stdout);
    });
    if (!server.set_mount_point("/content", options.content)) {
        std::fprintf(stderr, "ovix-devserver: cannot serve %s\n", options.content.c_str());
        return 1;
    }
    port = options.port ? (server.bind_to_port("127.0.0.1", options.port) ? options.port : -1)
                        : server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::fprintf(stderr, "ovix-devserver: cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }
    const ovix::devserver::GameServer game;
    if (!options.app.empty()) try {
            pointAt(options.app, port, game);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "ovix-devserver: %s\n", error.what());
            return 1;
        }
    // Printed once a player may start: the application package names these servers by now.
    std::printf("ovix-devserver on http://127.0.0.1:%d, game server on tcp %d and kcp %d\n", port, game.tcpPort(),
                game.kcpPort());
    std::fflush(stdout);
    if (!options.portFile.empty())
        std::ofstream(options.portFile) << port << " " << game.tcpPort() << " " << game.kcpPort() << "\n";

    running = &server;
    std::signal(SIGTERM, stop);
    std::signal(SIGINT, stop);
    server.listen_after_bind();
    running = nullptr;
    std::printf("version requests %d, analytics posts %d\n", versionRequests.load(), analyticsPosts.load());
    return 0;
}
