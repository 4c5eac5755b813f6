#pragma once

#include "net/connections/socket_connection.h"

namespace Tavrin::Net {

/// A bound datagram socket: one buffer a datagram, one datagram a chunk. It starts as `Connected`, and once closed it
/// stays closed.
class UdpConnection final : public SocketConnection {
public:
    /// Hears every sender.
    explicit UdpConnection(int localPort);
    /// Hears only that sender. Throws Error unless the address is numeric.
    UdpConnection(int localPort, std::string_view remoteAddress, int remotePort);
    ~UdpConnection() override { abandon(); }

    void BeginConnect() override {}

private:
    UdpConnection(int localPort, EndPointPtr remote, bool hearsAll);

    /// One datagram a frame.
    std::optional<std::size_t> sendSome(std::span<const base::ByteSpan> frames) override {
        return _sock->sendTo(frames.front(), _peer);
    }
    bool receiveSome() override;

    const host::EndPoint _peer;
    const bool _hearsAll;
};

}  // namespace Tavrin::Net
