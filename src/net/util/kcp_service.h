#pragma once

#include <chrono>

#include "host/kcp/conversation.h"
#include "host/socket/socket.h"

namespace UNetwork {

/// A KCP session over a UDP socket with no threads: the caller polls `Recv` and `Update`. One thread at a time.
class KCPService {
public:
    KCPService() = default;
    KCPService(const KCPService&) = delete;
    KCPService& operator=(const KCPService&) = delete;

    void Connect(const host::EndPoint& endPoint);
    /// Resolves the name, and blocks meanwhile.
    void Connect(const std::string& hostName, int port);
    /// Returns `length`; 0 while the window is full; -1 when closed. Each segment's worth is a message of its own.
    int Send(base::ByteSpan data, int index, int length);
    /// Returns how many bytes it gave, with no regard for message boundaries; negative when closed or on a failure.
    int Recv(std::span<std::byte> data, int index, int length);
    void Update();
    void Close();
    /// A console line, with the service's age.
    void Log(std::string_view text) const;

    bool IsConnected() const { return mSocket && mSocket->isConnected(); }
    /// The conversation id.
    std::uint32_t LocalConn() const { return mKCP ? mKCP->id() : 0; }
    const std::optional<host::EndPoint>& RemoteAddress() const { return _remoteAddress; }
    const std::optional<host::EndPoint>& LocalAddress() const { return _localAddress; }
    /// Leaves sending to `Update`, unless the window fills.
    bool WriteDelay() const { return _writeDelay; }
    void setWriteDelay(bool value) { _writeDelay = value; }
    /// Acknowledges in `Recv`, without waiting for `Update`.
    bool AckNoDelay() const { return _ackNoDelay; }
    void setAckNoDelay(bool value) { _ackNoDelay = value; }

private:
    void rawSend(base::ByteSpan datagram);
    bool isWindowFull() const;
    int receiveDatagram();

    std::unique_ptr<host::Socket> mSocket;
    std::optional<host::kcp::Conversation> mKCP;
    base::Bytes mRecvBuffer;
    base::ByteSpan _unread;  ///< Of `mRecvBuffer`.
    base::Bytes _datagram = base::Bytes(host::Socket::maxDatagramSize);
    std::optional<std::uint32_t> mNextUpdateTime;
    std::chrono::steady_clock::time_point startDt = std::chrono::steady_clock::now();
    std::optional<host::EndPoint> _remoteAddress;
    std::optional<host::EndPoint> _localAddress;
    bool _writeDelay = false;
    bool _ackNoDelay = false;
};

/// A service behind the interface of the connections' session.
class KCPSession {
public:
    void setSocket(const host::EndPoint& endPoint) { _service.Connect(endPoint); }
    int Send(base::ByteSpan data, int index, int length) { return _service.Send(data, index, length); }
    int Recv(std::span<std::byte> data, int index, int length) { return _service.Recv(data, index, length); }
    /// Logs what the service throws.
    void Update();
    void Close() { _service.Close(); }

private:
    KCPService _service;
};

}  // namespace UNetwork
