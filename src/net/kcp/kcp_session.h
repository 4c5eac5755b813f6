#pragma once

#include <optional>

#include "host/socket/end_point.h"
#include "net/kcp/kcp_lib.h"

namespace Tavrin::Net {

/// Owns one session of the KCP library, with the game's settings. One thread at a time.
class KCPSession {
public:
    KCPSession();
    KCPSession(const KCPSession&) = delete;
    KCPSession& operator=(const KCPSession&) = delete;
    ~KCPSession() { Close(); }

    /// Dials `remoteEP`, or without one `RemoteAddress`. After a failed dial, sends and reads return 0.
    void setSocket(const std::optional<host::EndPoint>& remoteEP);
    int Send(base::ByteSpan data, int index, int length);
    int Recv(std::span<std::byte> data, int index, int length);
    void Update();
    void Close();

    const std::optional<host::EndPoint>& RemoteAddress() const { return _remoteAddress; }
    void setRemoteAddress(const std::optional<host::EndPoint>& address) { _remoteAddress = address; }
    /// The end point last dialled.
    const host::EndPoint& ipEndPoint() const { return _ipEndPoint; }
    /// Milliseconds: since 1970 when the session was made, and from then to the last `Update`.
    std::int64_t StartTime() const { return _startTime; }
    std::uint32_t TimeNow() const { return _timeNow; }

    // Stored only.
    bool WriteDelay() const { return _writeDelay; }
    void setWriteDelay(bool value) { _writeDelay = value; }
    bool AckNoDelay() const { return _ackNoDelay; }
    void setAckNoDelay(bool value) { _ackNoDelay = value; }
    const std::optional<host::EndPoint>& LocalAddress() const { return _localAddress; }
    void setLocalAddress(const std::optional<host::EndPoint>& address) { _localAddress = address; }
    std::uint32_t LocalConn() const { return _localConn; }
    std::uint32_t RemoteConn() const { return _remoteConn; }
    void setRemoteConn(std::uint32_t value) { _remoteConn = value; }

private:
    KcpLib::Handle kcp = nullptr;
    bool _writeDelay = false;
    bool _ackNoDelay = false;
    std::optional<host::EndPoint> _remoteAddress;
    std::optional<host::EndPoint> _localAddress;
    host::EndPoint _ipEndPoint;
    std::uint32_t _localConn;
    std::uint32_t _remoteConn = 0;
    std::uint32_t _timeNow = 0;
    std::int64_t _startTime;
};

}  // namespace Tavrin::Net
