#include "host/web/http_client.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "host/web/curl_handles.h"

namespace host {

/// The transfer only advances while the caller waits for something, so the socket holds back the rest of the body.
struct HttpClient::Transfer {
    using Clock = std::chrono::steady_clock;
    static constexpr long receiveBufferSize = 128 * 1024;

    /// What is known of the current reply.
    struct Reply {
        bool headersIn = false;
        std::optional<CURLcode> outcome;
        std::exception_ptr failure;
        Clock::time_point lastHeard = Clock::now();
    };

    Transfer() {
        easy.set(CURLOPT_BUFFERSIZE, receiveBufferSize);
        easy.set(CURLOPT_HEADERFUNCTION, onHeader);
        easy.set(CURLOPT_HEADERDATA, this);
        easy.set(CURLOPT_WRITEFUNCTION, onBody);
        easy.set(CURLOPT_WRITEDATA, this);
    }
    ~Transfer() { multi.remove(easy); }

    static std::size_t onHeader(char* line, std::size_t, std::size_t size, Transfer* self) {
        self->reply->lastHeard = Clock::now();
        const bool endsHeaders = size > 0 && (line[0] == '\r' || line[0] == '\n');
        // Interim replies and redirects are followed by more headers.
        const int statusClass = self->easy.status() / 100;
        if (endsHeaders && statusClass != 1 && statusClass != 3) self->reply->headersIn = true;
        return size;
    }

    static std::size_t onBody(char* data, std::size_t, std::size_t size, Transfer* self) {
        try {
            self->receive(base::asBytes({data, size}));
            return size;
        } catch (...) {
            self->reply->failure = std::current_exception();
            return CURL_WRITEFUNC_ERROR;
        }
    }

    void receive(base::ByteSpan bytes) {
        reply->headersIn = true;
        base::append(received, bytes);
        reply->lastHeard = Clock::now();
    }

    void start(const std::string& url, const HttpOptions& newOptions) {
        multi.remove(easy);
        reply.reset();
        dropReceived();
        options = newOptions;
        easy.setUrl(url);
        const std::string range = std::to_string(options.rangeStart) + "-";
        easy.set(CURLOPT_RANGE, options.rangeStart > 0 ? range.c_str() : nullptr);
        multi.add(easy);
        reply.emplace();
    }

    /// Returns once `satisfied` holds or the transfer has ended, well or badly.
    template <class Condition>
    void advanceUntil(Condition satisfied) {
        if (!reply) throw base::InvalidOperationError("No request has been made");
        const auto ready = [&] { return reply->outcome || satisfied(); };
        const std::stop_callback wakeOnStop(options.stop, [this] { multi.wake(); });
        reply->lastHeard = Clock::now();
        while (true) {
            if (options.stop.stop_requested()) throw HttpError("The request was cancelled");
            if (!ready()) multi.advance([this](CURL*, CURLcode code) { reply->outcome = code; });
            if (ready()) return;
            const Clock::duration left = reply->lastHeard + options.timeout - Clock::now();
            if (left <= Clock::duration::zero()) throw HttpError("The request timed out", easy.status());
            multi.wait(std::chrono::ceil<std::chrono::milliseconds>(left));
        }
    }

    void throwIfFailed() const {
        if (reply->failure) std::rethrow_exception(reply->failure);
        if (reply->outcome.value_or(CURLE_OK) != CURLE_OK)
            throw HttpError(easy.errorText(*reply->outcome), easy.status());
    }

    base::ByteSpan unread() const { return base::ByteSpan(received).subspan(readCount); }

    void dropReceived() {
        received.clear();
        readCount = 0;
    }

    CurlMulti multi;
    CurlEasy easy;
    HttpOptions options;
    std::optional<Reply> reply;
    base::Bytes received;
    std::size_t readCount = 0;  ///< Of `received`.
};

HttpClient::HttpClient() : _transfer(std::make_unique<Transfer>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::get(const std::string& url, const HttpOptions& options) {
    Transfer& transfer = *_transfer;
    transfer.start(url, options);
    transfer.advanceUntil([&] { return transfer.reply->headersIn; });
    // A body that broke off is reported by the reads, after the bytes that did arrive.
    if (!transfer.reply->headersIn) transfer.throwIfFailed();
    if (!isSuccessStatus(status())) throw HttpError(statusErrorText(status()), status());
}

int HttpClient::status() const { return _transfer->easy.status(); }

std::optional<std::int64_t> HttpClient::contentLength() const {
    curl_off_t length = -1;
    curl_easy_getinfo(_transfer->easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return length < 0 ? std::nullopt : std::optional<std::int64_t>(length);
}

std::size_t HttpClient::read(std::span<std::byte> buffer) {
    Transfer& transfer = *_transfer;
    if (transfer.unread().empty()) transfer.dropReceived();
    transfer.advanceUntil([&] { return !transfer.unread().empty(); });
    if (transfer.unread().empty()) transfer.throwIfFailed();

    const std::size_t count = std::min(buffer.size(), transfer.unread().size());
    std::ranges::copy(transfer.unread().first(count), buffer.begin());
    transfer.readCount += count;
    return count;
}

}  // namespace host
