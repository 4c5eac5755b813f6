#include "net/connections/socket_connection.h"

#include <algorithm>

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

void SocketConnection::_SendThreadEntry(const std::stop_token& stop) {
    base::configureThisThread("net send");
    while (isLive()) {
        if (IO::HeldBuffer frame{nextToSend()})
            sendFrame(frame);
        else
            _sendEvent.wait(stop);
    }
}

void SocketConnection::sendFrame(IO::HeldBuffer& frame) {
    bool begun = false;
    while (frame->readableBytes() > 0 && isLive()) {
        const auto sent = sendSome(frame->readable());
        if (!sent) {
            _sock->wait(host::Socket::Until::Writable);
        } else if (*sent == 0) {
            return fail(ConnectionError::Aborted, " !! OnSend: 远程主机强行关闭连接", normalLog);
        } else {
            begun = true;
            countSent(*frame, static_cast<int>(*sent));
        }
    }
    // The tail of a frame would derail the next connection's stream, so only an untouched one is kept.
    if (!begun) _sendQueue.PushFront(frame.handOver());
}

void SocketConnection::_RecvThreadEntry() {
    base::configureThisThread("net receive");
    while (isLive())
        if (!receiveSome()) _sock->wait(host::Socket::Until::Readable);
}

}  // namespace Tavrin::Net
