#include "host/web/web_request.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "base/text.h"
#include "host/web/web_worker.h"

namespace host {

std::shared_ptr<WebRequest> WebRequest::get(std::string url, float timeoutSeconds) {
    const std::shared_ptr<WebRequest> request(new WebRequest(std::move(url)));
    const std::chrono::milliseconds timeout(std::max(0, base::saturate(std::ceil(timeoutSeconds * 1000))));
    WebWorker::send({.request = request, .timeout = timeout});
    return request;
}

std::shared_ptr<WebRequest> WebRequest::post(std::string url, std::string_view text) {
    if (url.empty()) throw base::ArgumentError("A web request needs an address");
    const std::shared_ptr<WebRequest> request(new WebRequest(std::move(url)));
    WebWorker::send({.request = request, .form = base::urlEncode(text)});
    return request;
}

std::string_view WebRequest::text() const { return base::withoutByteOrderMark(base::asText(_body)); }

}  // namespace host
