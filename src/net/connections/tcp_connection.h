#pragma once

#include "net/connections/socket_connection.h"

namespace Tavrin::Net {

/// A TCP stream. Connecting does not block, and has no time-out but the system's.
class TcpConnection final : public SocketConnection {
public:
    TcpConnection() = default;
    /// Only stores the end point.
    explicit TcpConnection(EndPointPtr remoteEndPoint) { _remoteEndPoint = std::move(remoteEndPoint); }
    ~TcpConnection() override { abandon(); }

    void BeginConnect() override;

private:
    void stopTransport() override;
    std::optional<std::size_t> sendSome(std::span<const base::ByteSpan> frames) override { return _sock->send(frames); }
    bool receiveSome() override;

    void connectTo(const host::EndPoint& server);
    void _OnBeginConnect();

    /// Joined by every close, so an abandoned attempt can never report on a later one.
    std::jthread _connectThread;
};

}  // namespace Tavrin::Net
