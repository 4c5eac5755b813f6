#pragma once

#include "host/kcp/conversation.h"
#include "host/socket/socket.h"

namespace host::kcp {

/// Milliseconds of a clock that is never set, for conversations over real sockets.
std::uint32_t steadyTime();

/// A conversation with a random id, over a UDP socket of its own. Nothing blocks. One thread at a time.
///
/// A server that cannot be reached is not an error here: to a datagram, that is just more loss.
class UdpSession {
public:
    /// Readers take a read of this size for a control message, so the tail of a longer message never has it.
    static constexpr std::size_t controlMessageSize = 7;

    /// Throws SocketError.
    explicit UdpSession(const EndPoint& server);

    Conversation& conversation() { return _conversation; }
    Socket& socket() { return _socket; }

    /// Queues as much as one message can hold, and returns how much that was.
    std::size_t write(base::ByteSpan bytes);
    /// The next message, or the next piece of one that is larger than `buffer`; 0 when there is none.
    /// Throws SocketError when the socket itself has failed.
    std::size_t read(std::span<std::byte> buffer);
    /// Sends whatever is due, without waiting for the conversation's interval.
    void update();

private:
    bool fetchMessage();
    bool receiveDatagram();
    void sendDatagram(base::ByteSpan datagram);

    Socket _socket;
    Conversation _conversation;
    base::Bytes _datagram;
    base::Bytes _message;
    base::ByteSpan _unread;  ///< Of `_message`.
};

}  // namespace host::kcp
