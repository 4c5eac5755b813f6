#pragma once

#include <chrono>

#include "net/connections/threaded_connection.h"
#include "net/kcp/kcp_session.h"

namespace Tavrin::Net {

/// A reliable session over UDP. There is no handshake, so it counts as connected at once, and only the heartbeat finds
/// a dead server. A close drops the frames that are still queued.
///
/// One worker makes every call on the session, a cycle for each `OnUpdate` and each `Send`; a second thread keeps the
/// heartbeat.
class KcpConnection final : public ThreadedConnection {
public:
    /// A system packet is a frame with the id `KCP_SYS_CMD`, whose body is one of the other values.
    enum class KCPCMDDecl {
        KCP_SYS_CMD = 254,
        KCP_SYS_SUB_HEART_REQ = 202,
        KCP_SYS_SUB_HEART_RSP = 203,
        KCP_SYS_SUB_FIN = 204,
    };

    /// The system always chooses the local port.
    explicit KcpConnection(int localPort);
    /// Only stores the end point. Throws Error unless the address is numeric.
    KcpConnection(int localPort, std::string_view remoteAddress, int remotePort);
    ~KcpConnection() override { abandon(); }

    /// The connection is lost with the seventh heartbeat in a row that finds no answer.
    void setHeartbeatInterval(std::chrono::milliseconds interval) { _heart_timeTick = interval; }

    void BeginConnect() override;
    void OnUpdate() override;

private:
    void startSendRecvThread() override;
    void stopTransport() override;

    void _RecvAndSendThreadEntry(const std::stop_token& stop);
    void runPass(void (KcpConnection::*pass)(), std::string_view socketFailure, std::string_view otherFailure);
    void _RecvAllPackages();
    void _SendAllPackages();
    bool writeToSession(IO::ByteBuffer& buffer);
    void flushCloseNotice();

    void _checkHeartThreadProc(const std::stop_token& stop);
    bool checkHeartLogic();
    void sendHeartPkg();
    void sendOfflinePkg();
    void sendSystemPacket(KCPCMDDecl command);

    std::unique_ptr<KCPSession> _kcpConnection;
    std::atomic<int> _send_heartCount = 0;  ///< Requests since the last reply.
    std::atomic<std::chrono::milliseconds> _heart_timeTick{std::chrono::seconds(5)};
    std::atomic<bool> _closeNoticeQueued = false;
    std::jthread _heartCheckThread;
    std::jthread _sendAndRecvThread;
};

}  // namespace Tavrin::Net
