#include <httplib.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>

#include "devserver/game_server.h"

// The servers that a development build of the client talks to, on the loopback interface: the version service, the
// content server (with ranges) and the analytics endpoint, beside the game server.
namespace {

struct Options {
    std::string content;  ///< The folder served under "/content/".
    std::string portFile;
    int port = 0;
};

std::atomic<httplib::Server*> running = nullptr;

void stop(int) {
    if (httplib::Server* server = running.load()) server->stop();
}

/// The version service's reply: the content address on this server.
std::string versionReply(int port) {
    return R"({"status": 1, "msg": "", "data": {"download": true, "audit": false, "tover": "", "url": "http://127.0.0.1:)" +
           std::to_string(port) + R"(/content", "forceUpdate": false, "login": "", "login2": "", "pt": ""}})";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Serves the version service, the content and the analytics endpoint for a development client.");
    Options options;
    app.add_option("--content", options.content, "The content server's folder")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--port", options.port, "The port; 0 takes a free one")->check(CLI::Range(0, 65535));
    app.add_option("--port-file", options.portFile, "Where to write the port once the server listens");
    CLI11_PARSE(app, argc, argv);

    httplib::Server server;
    std::atomic<int> versionRequests = 0, analyticsPosts = 0;
    int port = 0;
    server.Get("/version", [&](const httplib::Request& request, httplib::Response& response) {
        ++versionRequests;
        std::printf("version request %d: %s\n", versionRequests.load(), request.target.c_str());
        std::fflush(stdout);
        response.set_content(versionReply(port), "application/json");
    });
    server.Post("/analytics", [&](const httplib::Request&, httplib::Response& response) {
        ++analyticsPosts;
        response.set_content("{}", "application/json");
    });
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
    std::printf("ovix-devserver on http://127.0.0.1:%d, game server on tcp %d and kcp %d\n", port, game.tcpPort(),
                game.kcpPort());
    std::fflush(stdout);
    if (!options.portFile.empty()) std::ofstream(options.portFile) << port << "\n";

    running = &server;
    std::signal(SIGTERM, stop);
    std::signal(SIGINT, stop);
    server.listen_after_bind();
    running = nullptr;
    std::printf("version requests %d, analytics posts %d\n", versionRequests.load(), analyticsPosts.load());
    return 0;
}
