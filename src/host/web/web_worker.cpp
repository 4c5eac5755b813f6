#include "host/web/web_worker.h"

#include "base/files.h"
#include "base/immortal.h"
#include "base/text.h"
#include "base/thread.h"
#include "host/app/frame_loop.h"
#include "host/app/log.h"

namespace host {
namespace {

using Result = WebRequest::Result;

/// Nothing for an address that is not local.
std::optional<std::string_view> localPath(std::string_view url) {
    constexpr std::string_view fileScheme = "file://";
    if (url.starts_with(fileScheme)) return url.substr(fileScheme.size());
    return base::contains(url, "://") ? std::nullopt : std::optional(url);
}

std::size_t appendToBody(char* data, std::size_t, std::size_t size, base::Bytes* body) {
    return guarded([&] { base::append(*body, base::asBytes({data, size})); }) ? size : CURL_WRITEFUNC_ERROR;
}

}  // namespace

void WebWorker::send(Order order) {
    static base::Immortal<std::unique_ptr<WebWorker>> running;
    if (!*running) {
        *running = std::make_unique<WebWorker>();
        frameLoop().shuttingDown += [] { running->reset(); };
    }
    WebWorker& worker = **running;
    const std::lock_guard lock(worker._mutex);
    worker._orders.push_back(std::move(order));
    worker._multi.wake();
}

WebWorker::WebWorker() : _thread([this](const std::stop_token& stop) { run(stop); }) {}

WebWorker::~WebWorker() {
    _thread.request_stop();
    _multi.wake();
    _thread.join();
    for (const auto& [handle, transfer] : _transfers) _multi.remove(transfer->easy);
}

void WebWorker::run(const std::stop_token& stop) {
    base::configureThisThread("web");
    while (!stop.stop_requested()) {
        guarded([this] {
            for (Order& order : takeOrders()) begin(std::move(order));
            _multi.advance([this](CURL* handle, CURLcode code) { endTransfer(handle, code); });
            _multi.wait(std::chrono::hours(1));
        });
    }
}

std::vector<WebWorker::Order> WebWorker::takeOrders() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_orders, {});
}

void WebWorker::begin(Order order) {
    try {
        if (const auto path = localPath(order.request->url())) {
            Outcome outcome = readLocalFile(*path);
            deliver(std::move(order.request), std::move(outcome));
        } else {
            beginTransfer(order);
        }
    } catch (const std::exception& error) {
        deliver(std::move(order.request), {Result::ConnectionError, error.what()});
    }
}

void WebWorker::beginTransfer(Order& order) {
    auto transfer = std::make_unique<Transfer>();
    CurlEasy& easy = transfer->easy;
    easy.setUrl(order.request->url());
    easy.set(CURLOPT_TIMEOUT_MS, static_cast<long>(order.timeout.count()));
    easy.set(CURLOPT_ACCEPT_ENCODING, "");
    easy.set(CURLOPT_WRITEFUNCTION, appendToBody);
    easy.set(CURLOPT_WRITEDATA, &transfer->body);
    if (order.form) easy.set(CURLOPT_COPYPOSTFIELDS, order.form->c_str());
    _multi.add(easy);
    transfer->request = std::move(order.request);
    _transfers.emplace(easy.get(), std::move(transfer));
}

void WebWorker::endTransfer(CURL* handle, CURLcode code) {
    const std::unique_ptr<Transfer> transfer = std::move(_transfers.extract(handle).mapped());
    _multi.remove(transfer->easy);

    Outcome outcome{.status = transfer->easy.status()};
    if (code == CURLE_OK) {
        outcome.body = std::move(transfer->body);
        if (!isSuccessStatus(outcome.status)) {
            outcome.result = Result::ProtocolError;
            outcome.error = statusErrorText(outcome.status);
        }
    } else {
        const bool badData = code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_WRITE_ERROR;
        outcome.result = badData ? Result::DataError : Result::ConnectionError;
        outcome.error = transfer->easy.errorText(code);
    }
    deliver(std::move(transfer->request), std::move(outcome));
}

WebWorker::Outcome WebWorker::readLocalFile(std::string_view path) {
    if (!base::isFile(path)) return {Result::ProtocolError, statusErrorText(404), 404};
    return {.status = 200, .body = base::readFile(path)};
}

void WebWorker::deliver(std::shared_ptr<WebRequest> request, Outcome outcome) {
    frameLoop().post([request = std::move(request), outcome = std::move(outcome)]() mutable {
        request->_result = outcome.result;
        request->_error = std::move(outcome.error);
        request->_status = outcome.status;
        request->_body = std::move(outcome.body);
        request->complete();
    });
}

}  // namespace host
