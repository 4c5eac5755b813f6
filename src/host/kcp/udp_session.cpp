#include "host/kcp/udp_session.h"

#include <random>

namespace host::kcp {

std::uint32_t steadyTime() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(now / std::chrono::milliseconds(1));
}

UdpSession::UdpSession(const EndPoint& server)
    : _socket(server.address.family, Transport::Udp),
      _conversation(std::random_device()(), [this](base::ByteSpan datagram) { sendDatagram(datagram); }),
      _datagram(Socket::maxDatagramSize) {
    _socket.connect(server);
}

std::size_t UdpSession::write(base::ByteSpan bytes) {
    const std::size_t count = std::min(bytes.size(), _conversation.maxMessageSize());
    if (count > 0) _conversation.send(bytes.first(count));
    return count;
}

std::size_t UdpSession::read(std::span<std::byte> buffer) {
    if (_unread.empty() && !fetchMessage()) return 0;
    std::size_t count = std::min(buffer.size(), _unread.size());
    if (_unread.size() - count == controlMessageSize && count > 1) --count;
    std::ranges::copy(_unread.first(count), buffer.begin());
    _unread = _unread.subspan(count);
    return count;
}

void UdpSession::update() {
    _conversation.update(steadyTime());
    // Also between the conversation's flushes, so that nothing waits for the next one.
    _conversation.flush();
}

bool UdpSession::fetchMessage() {
    // Bounded, so that a flood of rubbish cannot hold the caller.
    constexpr int maxDatagrams = 512;
    _message.clear();
    for (int datagrams = 0; _message.empty();) {
        if (_conversation.receive(_message)) continue;
        if (++datagrams > maxDatagrams || !receiveDatagram()) return false;
    }
    _unread = _message;
    return true;
}

/// Returns false when the socket has nothing more.
bool UdpSession::receiveDatagram() {
    try {
        const auto size = _socket.receive(_datagram);
        if (!size) return false;
        _conversation.setTime(steadyTime());
        _conversation.input(std::span(_datagram).first(*size));
    } catch (const SocketError& error) {
        // These only report the fate of an earlier datagram.
        const SocketErrorCode code = error.code();
        if (code != SocketErrorCode::ConnectionRefused && code != SocketErrorCode::HostUnreachable &&
            code != SocketErrorCode::NetworkUnreachable)
            throw;
    }
    return true;
}

void UdpSession::sendDatagram(base::ByteSpan datagram) {
    try {
        _socket.send(datagram);
    } catch (const SocketError&) {
        // Lost like any other datagram, and sent again like any other.
    }
}

}  // namespace host::kcp
