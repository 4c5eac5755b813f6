#pragma once

#include <functional>
#include <string>

#include "base/bytes.h"
#include "host/app/operation.h"

namespace host {

/// A request that runs off the main thread and completes on it, at the start of a later frame. The host keeps it alive
/// until then, so it can be sent and forgotten. Main thread.
class WebRequest final : public Operation {
public:
    enum class Result { InProgress = 0, Success = 1, ConnectionError = 2, ProtocolError = 3, DataError = 4 };

    /// `url` is an HTTP(S) address, a "file://" address or a plain local path. A local file answers 200, or 404 with
    /// ProtocolError. `timeoutSeconds` is real time for the whole request; 0 is none.
    static std::shared_ptr<WebRequest> get(std::string url, float timeoutSeconds = 0);
    /// Sends `text` form-encoded, as "application/x-www-form-urlencoded". Throws ArgumentError for an empty address.
    static std::shared_ptr<WebRequest> post(std::string url, std::string_view text);

    const std::string& url() const { return _url; }
    Result result() const { return _result; }
    /// Empty on success.
    const std::string& error() const { return _error; }
    /// 0 when no reply came.
    int status() const { return _status; }
    const base::Bytes& bytes() const { return _body; }
    /// Without a byte-order mark.
    std::string_view text() const;

private:
    friend class WebWorker;
    explicit WebRequest(std::string url) : _url(std::move(url)) {}

    std::string _url;
    Result _result = Result::InProgress;
    std::string _error;
    int _status = 0;
    base::Bytes _body;
};

/// Has the last word on a server's certificate, given the verdict of the standard validation; it is called on the
/// transfer's thread, for web requests and HTTP clients alike. Without one the standard verdict holds. A
/// certificate made out to another host is refused whatever the hook says.
using CertificateHook = std::function<bool(bool standardVerdict)>;
void setCertificateHook(CertificateHook hook);

}  // namespace host
