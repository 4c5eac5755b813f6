#include "net/connections/socket_connection.h"

#include <algorithm>
#include <array>

namespace Tavrin::Net {

std::optional<host::EndPoint> SocketConnection::localEndPoint() const {
    return _sock ? std::optional(_sock->localEndPoint()) : std::nullopt;
}

std::string SocketConnection::ToString() const {
    const auto remote = _sock ? _sock->remoteEndPoint() : std::nullopt;
    return remote ? remote->toText() : "Connection";
}

void SocketConnection::startSendRecvThread() {
    constexpr int smallestChunk = 512;
    RECV_BUFFER_.resize(std::clamp(base::deref(_sock, "socket").receiveBufferSize(), smallestChunk, largestChunk));
    _sendThread = std::jthread([this](std::stop_token stop) { failOnException([&] { _SendThreadEntry(stop); }); });
    _recvThread = std::jthread([this] { failOnException([&] { _RecvThreadEntry(); }); });
}

void SocketConnection::stopTransport() {
    if (!_sock) return;
    _sock->interrupt();
    stop(_sendThread);
    stop(_recvThread);
    _sock->shutDown();
    _sock = nullptr;
}

/// The frames that the send thread holds, oldest first; it owns one count of each. However the thread ends, the
/// untouched ones go back to the front of the queue, in their order. The tail of a begun frame would derail the next
/// connection's stream, so that one is let go.
class SocketConnection::SendBatch {
public:
    explicit SendBatch(ByteBufferQueue& queue) : _queue(queue) {}
    SendBatch(const SendBatch&) = delete;
    SendBatch& operator=(const SendBatch&) = delete;
    ~SendBatch() {
        while (_end > _first + (_begun ? 1 : 0)) _queue.PushFront(std::move(_frames[--_end]));
        if (_begun) _frames[_first]->Release();
    }

    bool empty() const { return _first == _end; }

    /// Tops the batch up from the queue.
    void refill(SocketConnection& connection) {
        std::move(_frames.begin() + _first, _frames.begin() + _end, _frames.begin());
        _end -= std::exchange(_first, 0);
        while (_end < _frames.size())
            if (IO::ByteBufferPtr frame = connection.nextToSend())
                _frames[_end++] = std::move(frame);
            else
                break;
    }

    /// Their unsent bytes, valid until the next change of the batch.
    std::span<const base::ByteSpan> pieces() {
        for (std::size_t i = _first; i < _end; ++i) _pieces[i - _first] = _frames[i]->readable();
        return std::span(_pieces).first(_end - _first);
    }

    /// Moves past `count` sent bytes, and lets go of every frame that is complete.
    void consume(SocketConnection& connection, std::size_t count) {
        for (; count > 0 && !empty(); ++_first) {
            IO::ByteBuffer& frame = *_frames[_first];
            const int part = static_cast<int>(std::min<std::size_t>(count, frame.readableBytes()));
            connection.countSent(frame, part);
            count -= part;
            _begun = frame.readableBytes() > 0;
            if (_begun) return;
            std::exchange(_frames[_first], nullptr)->Release();
        }
    }

private:
    ByteBufferQueue& _queue;
    std::array<IO::ByteBufferPtr, host::Socket::maxGather> _frames;
    std::array<base::ByteSpan, host::Socket::maxGather> _pieces;
    std::size_t _first = 0;
    std::size_t _end = 0;
    bool _begun = false;  ///< The first frame has been sent in part.
};

void SocketConnection::_SendThreadEntry(const std::stop_token& stop) {
    base::configureThisThread("net send");
    SendBatch batch(_sendQueue);
    while (isLive()) {
        batch.refill(*this);
        if (batch.empty())
            _sendEvent.wait(stop);
        else if (!sendBatch(batch))
            return;
    }
}

bool SocketConnection::sendBatch(SendBatch& batch) {
    const auto sent = sendSome(batch.pieces());
    if (!sent) {
        _sock->wait(host::Socket::Until::Writable);
    } else if (*sent == 0) {
        fail(ConnectionError::Aborted, " !! OnSend: 远程主机强行关闭连接", normalLog);
        return false;
    } else {
        batch.consume(*this, *sent);
    }
    return true;
}

void SocketConnection::_RecvThreadEntry() {
    base::configureThisThread("net receive");
    while (isLive())
        if (!receiveSome()) _sock->wait(host::Socket::Until::Readable);
}

}  // namespace Tavrin::Net
