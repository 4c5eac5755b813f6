/*
 * Opens a TCP stream without blocking: `BeginConnect` creates the socket, and a connect thread
 * waits for the outcome and moves the state. The next update finds `Connected` and starts the
 * threads that send and receive.
 */
#include "net/connections/tcp_connection.h"

namespace Tavrin::Net {

void TcpConnection::BeginConnect() {
    const auto self = keepAlive();
    try {
        startAttempt();
        const host::EndPoint server = base::deref(_remoteEndPoint, "remote end point");
        _sock = std::make_unique<host::Socket>(server.address.family, host::Transport::Tcp);
        // The callback may have closed this attempt or begun another, and `_sock` would then not
        // be its socket.
        if (announceConnecting())
            _connectThread = std::jthread([this, server] { failOnException([&] { connectTo(server); }); });
    } catch (const std::exception& exception) {
        setStatus(ConnectionState::Closing, ConnectionError::ConnectionError);
        _ThreadedLog(exception.what(), normalLog);
    }
}

void TcpConnection::connectTo(const host::EndPoint& server) {
    _sock->connect(server);
    if (_sock->wait(host::Socket::Until::Writable)) _OnBeginConnect();
}

void TcpConnection::_OnBeginConnect() {
    _sock->finishConnect();
    if (_sock->isConnected())
        advance(ConnectionState::Connecting, ConnectionState::Connected);
    else
        fail(ConnectionError::ConnectionError, "fail to connect", normalLog);
}

void TcpConnection::stopTransport() {
    // Woken and joined first, because the connect thread may still be using `_sock`, which the
    // base call frees.
    if (_sock) _sock->interrupt();
    stop(_connectThread);
    SocketConnection::stopTransport();
}

bool TcpConnection::receiveSome() {
    const auto size = _sock->receive(RECV_BUFFER_);
    if (!size) return false;
    // Zero bytes mean that the peer has ended the stream; an idle socket gives no value instead.
    if (*size > 0)
        queueReceived(std::span(RECV_BUFFER_).first(*size));
    else
        fail(ConnectionError::Aborted, " !! OnRecv: 远程主机强行关闭连接", normalLog);
    return true;
}

}  // namespace Tavrin::Net
