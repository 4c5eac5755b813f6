#pragma once

#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "host/web/curl_handles.h"
#include "host/web/web_request.h"

namespace host {

/// The one thread that carries all web requests side by side. It starts with the first request and ends when the host
/// shuts down; requests still under way then never complete. Private to this folder.
class WebWorker {
public:
    struct Order {
        /// The worker only reads its address, and hands it back so that it dies on the main thread.
        std::shared_ptr<WebRequest> request;
        std::chrono::milliseconds timeout{};  ///< 0 is none.
        std::optional<std::string> form;      ///< Makes it a POST.
    };

    /// Main thread.
    static void send(Order order);

    WebWorker();
    ~WebWorker();

private:
    struct Outcome {
        WebRequest::Result result = WebRequest::Result::Success;
        std::string error;
        int status = 0;
        base::Bytes body;
    };

    struct Transfer {
        std::shared_ptr<WebRequest> request;
        CurlEasy easy;
        base::Bytes body;
    };

    void run(const std::stop_token& stop);
    std::vector<Order> takeOrders();
    void begin(Order order);
    void beginTransfer(Order& order);
    void endTransfer(CURL* handle, CURLcode code);
    static Outcome readLocalFile(std::string_view path);
    static void deliver(std::shared_ptr<WebRequest> request, Outcome outcome);

    std::mutex _mutex;
    std::vector<Order> _orders;
    CurlMulti _multi;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> _transfers;
    std::jthread _thread;
};

}  // namespace host
