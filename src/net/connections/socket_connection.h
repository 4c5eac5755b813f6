#pragma once

#include <optional>
#include <string>

#include "net/connections/threaded_connection.h"

namespace Tavrin::Net {

/// A socket with one thread that sends and one that receives. Whole frames that a close finds unsent stay queued for
/// the next connection.
class SocketConnection : public ThreadedConnection {
public:
    /// Null while closed.
    host::Socket* socket() const { return _sock.get(); }
    std::optional<host::EndPoint> localEndPoint() const;
    const EndPointPtr& remoteEndPoint() const { return _remoteEndPoint; }
    std::string ToString() const;

    /// Drops the frames that wait to be sent.
    void Clear() override { releaseAll(_sendQueue); }

protected:
    void startSendRecvThread() override;
    void stopTransport() override;

    /// One send that does not block, on the send thread, of the frames' bytes in order: as many as the transport takes
    /// in one go. Nothing when the socket has no room.
    virtual std::optional<std::size_t> sendSome(std::span<const base::ByteSpan> frames) = 0;
    /// One receive that does not block, on the receive thread. Returns false when nothing was waiting.
    virtual bool receiveSome() = 0;

    /// Runs the body of a thread, and makes what it throws the connection's failure.
    template <class Body>
    void failOnException(Body body) {
        try {
            body();
        } catch (const host::SocketError& exception) {
            fail(FromSocketError(exception.code()), exception.what(), normalLog);
        } catch (const std::exception& exception) {
            fail(ConnectionError::ConnectionError, exception.what(), normalLog);
        }
    }

    std::unique_ptr<host::Socket> _sock;

private:
    class SendBatch;

    void _SendThreadEntry(const std::stop_token& stop);
    void _RecvThreadEntry();
    /// Returns false when the peer is gone.
    bool sendBatch(SendBatch& batch);

    std::jthread _sendThread;
    std::jthread _recvThread;
};

}  // namespace Tavrin::Net
