#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "base/bytes.h"

namespace host {

/// The transfer failed, was cancelled, or the reply's status is outside 2xx.
class HttpError : public base::IoError {
public:
    explicit HttpError(const std::string& what, int status = 0) : IoError(what), _status(status) {}
    /// 0 when no reply came.
    int status() const { return _status; }

private:
    int _status;
};

struct HttpOptions {
    /// For connecting, for the headers, and for each wait for more of the body.
    std::chrono::milliseconds timeout{3000};
    /// Above 0, asks for the bytes from here on. A server may ignore that: look for status 206.
    std::int64_t rangeStart = 0;
    /// Ends any wait promptly, with an HttpError.
    std::stop_token stop;
};

/// Blocking GETs over HTTP and HTTPS, for worker threads; one thread and one reply at a time. It follows redirects,
/// verifies certificates and keeps its connection for the next request. Memory does not grow with the body.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();

    /// Drops the previous reply and returns once the headers of this one are in. Throws HttpError.
    void get(const std::string& url, const HttpOptions& options = {});

    int status() const;
    /// Of this reply's body.
    std::optional<std::int64_t> contentLength() const;
    /// The next piece of the body; 0 at its end. Throws HttpError, also for a body that ends before its length.
    std::size_t read(std::span<std::byte> buffer);

private:
    struct Transfer;
    std::unique_ptr<Transfer> _transfer;
};

}  // namespace host
