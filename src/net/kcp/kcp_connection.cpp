/*
 * Moves frames between the connection's queues and a KCP session on a worker thread, while a
 * second thread watches for a silent server. The worker reads until nothing is left, waits on
 * `_sendEvent`, then sends what is queued and updates the session. The threads meet in
 * `_send_heartCount`, which one raises and the other clears on a reply, and in
 * `_closeNoticeQueued`, which asks the worker for a last send after its loop.
 */
#include "net/kcp/kcp_connection.h"

#include "base/scope_exit.h"
#include "host/app/log.h"
#include "host/kcp/udp_session.h"
#include "net/buffers/byte_buffer_allocator.h"

namespace Tavrin::Net {
namespace {

using Command = KcpConnection::KCPCMDDecl;

// The count may reach 6 and the connection goes on; 7 ends it. At the default interval of 5
// seconds, that is about 30 seconds after the first request.
constexpr int maxUnansweredHeartbeats = 6;
constexpr auto systemId = static_cast<std::uint16_t>(Command::KCP_SYS_CMD);

/// A system packet counts only as a read of its own. Its length field is not looked at.
bool isSystemPacket(base::ByteSpan read, Command command) {
    // The size is tested first, so the id at offset 4 and the last byte are not read from a
    // shorter packet. A heartbeat reply has 0x00 0xFE at offset 4 and ends in 203.
    return read.size() == host::kcp::UdpSession::controlMessageSize &&
           base::loadInt<std::uint16_t, base::Endian::Big>(read.subspan(4)) == systemId &&
           read.back() == static_cast<std::byte>(command);
}

bool checkHeartPkg(base::ByteSpan read) { return isSystemPacket(read, Command::KCP_SYS_SUB_HEART_RSP); }
bool checkOfflinePkg(base::ByteSpan read) { return isSystemPacket(read, Command::KCP_SYS_SUB_FIN); }

}  // namespace

KcpConnection::KcpConnection(int) { _remoteEndPoint = std::make_shared<host::EndPoint>(); }

KcpConnection::KcpConnection(int, std::string_view remoteAddress, int remotePort) {
    _remoteEndPoint = requireEndPoint(remoteAddress, remotePort);
}

void KcpConnection::BeginConnect() {
    const auto self = keepAlive();
    try {
        startAttempt();
        // The worker uses this pointer without a null check, so the session has to exist before
        // the threads run.
        _kcpConnection = std::make_unique<KCPSession>();
        // A failed dial does not throw. The session then takes no bytes, and the first frame to be
        // sent ends the connection as `Lost`.
        _kcpConnection->setSocket(base::deref(_remoteEndPoint, "remote end point"));
        if (!announceConnecting()) return;
        advance(ConnectionState::Connecting, ConnectionState::Connected);
        _ThreadedLog("kcp begin connect ...", normalLog);
    } catch (const std::exception& exception) {
        setStatus(ConnectionState::Closing, ConnectionError::ConnectionError);
        _ThreadedLog(std::string("begin connect ...") + exception.what(), errorLog);
    }
}

void KcpConnection::OnUpdate() {
    const auto self = keepAlive();
    // Also after a callback has thrown: the session's timers only run in the worker's cycles.
    const base::ScopeExit wakeWorker([this] { _sendEvent.set(); });
    ThreadedConnection::OnUpdate();
}

void KcpConnection::startSendRecvThread() {
    // Sized before the worker starts, because each read asks for `largestChunk` bytes and a
    // smaller buffer would make the range check throw.
    RECV_BUFFER_.resize(largestChunk);
    // A count left by an earlier attempt would shorten this one: with 6 left over, the first
    // heartbeat would already give up.
    _send_heartCount = 0;
    _closeNoticeQueued = false;
    _sendAndRecvThread = std::jthread([this](std::stop_token stop) { _RecvAndSendThreadEntry(stop); });
    _heartCheckThread = std::jthread([this](std::stop_token stop) { _checkHeartThreadProc(stop); });
}

void KcpConnection::stopTransport() {
    // The threads are stopped before the session goes, since the worker still calls it after its
    // loop when a close notice is queued.
    stop(_heartCheckThread);
    stop(_sendAndRecvThread);
    releaseAll(_sendQueue);
    _kcpConnection = nullptr;
}

void KcpConnection::_RecvAndSendThreadEntry(const std::stop_token& stop) {
    base::configureThisThread("kcp worker", base::ThreadPriority::AboveNormal);
    while (isLive()) {
        runPass(&KcpConnection::_RecvAllPackages, " _RecvAllPackages socket exception:", "_RecvAllPackages exception:");
        _sendEvent.wait(stop);
        // The wait may have ended because of a close, and then the queued frames are not to be
        // sent.
        if (!isLive()) break;
        runPass(&KcpConnection::_SendAllPackages, "_SendAllPackages socket exception:", "_SendAllPackages exception:");
        _kcpConnection->Update();
    }
    // When the heartbeat gives up, the connection is no longer live and the loop ends before its
    // send pass. Without this step the queued FIN would never leave.
    if (_closeNoticeQueued) host::guarded([&] { flushCloseNotice(); });
    _ThreadedLog("Recv 回调时已经请求关闭socket", normalLog);
}

// Turns what a pass throws into a failed connection, as an exception leaving the thread's function
// would end the process. A socket error keeps the cause that `error` already holds; anything else
// becomes `ConnectionError`.
void KcpConnection::runPass(void (KcpConnection::*pass)(), std::string_view socketFailure,
                            std::string_view otherFailure) {
    try {
        (this->*pass)();
    } catch (const host::SocketError& exception) {
        fail(error(), std::string(socketFailure) + exception.what(), errorLog);
    } catch (const std::exception& exception) {
        fail(ConnectionError::ConnectionError, std::string(otherFailure) + exception.what(), errorLog);
    }
}

void KcpConnection::_RecvAllPackages() {
    // Drains the session until a read returns 0. System packets are consumed here and do not reach
    // the receive queue.
    while (isLive()) {
        const int size = _kcpConnection->Recv(RECV_BUFFER_, 0, largestChunk);
        if (size == 0) return;
        if (size < 0)
            return fail(ConnectionError::Lost, " !! OnRecv: 远程主机强行关闭连接 _RecvAllPackages error", errorLog);

        const base::ByteSpan read = std::span(RECV_BUFFER_).first(size);
        if (checkHeartPkg(read))
            _send_heartCount = 0;
        else if (checkOfflinePkg(read))
            fail(ConnectionError::Aborted, " !! OnRecv: 远程主机主动关闭连接 _RecvAllPackages offline pkg", errorLog);
        else
            queueReceived(read);
    }
}

/// Takes only what is queued now, so that a busy sender cannot keep the session from its update.
void KcpConnection::_SendAllPackages() {
    for (int left = _sendQueue.count(); left > 0; --left) {
        // The holder releases the buffer on each way out, including a failed write. A null entry
        // is skipped.
        const IO::HeldBuffer buffer(nextToSend());
        if (buffer && !writeToSession(*buffer))
            return fail(ConnectionError::Lost, "_SendAllPackages thread send msg error !! OnSend: 远程主机强行关闭连接",
                        errorLog);
    }
}

// Repeats until the session has taken the whole frame. If it takes 600 of 1000 bytes, the next
// call offers the other 400, which relies on `countSent` moving the reader index. A result of 0
// counts as failure, or the loop could spin.
bool KcpConnection::writeToSession(IO::ByteBuffer& buffer) {
    while (buffer.readableBytes() > 0) {
        const int taken = _kcpConnection->Send(buffer.data(), buffer.readerIndex(), buffer.readableBytes());
        if (taken <= 0) return false;
        countSent(buffer, taken);
    }
    return true;
}

/// One try, with no wait for an acknowledgement: the server has been silent for a long time.
void KcpConnection::flushCloseNotice() {
    _SendAllPackages();
    _kcpConnection->Update();
}

void KcpConnection::_checkHeartThreadProc(const std::stop_token& stop) {
    base::configureThisThread("kcp heartbeat");
    // The first request goes out at once, before any sleep. The interval is loaded anew each
    // round, so a change applies from the next sleep.
    while (isLive() && checkHeartLogic() && base::sleepFor(_heart_timeTick.load(), stop)) {
    }
}

/// Returns false when it has given the server up.
bool KcpConnection::checkHeartLogic() {
    // Counted first, or a quick reply could be overwritten by the count of its own request.
    const int unanswered = ++_send_heartCount;
    sendHeartPkg();
    if (unanswered <= maxUnansweredHeartbeats) return true;

    sendOfflinePkg();
    // Set before `fail`, because the worker may leave its loop as soon as the connection fails,
    // and it looks at this flag just once.
    _closeNoticeQueued = true;
    host::logError("check heart timeout, connect lost");
    fail(ConnectionError::Lost);
    // The worker may be waiting with nothing to send; this lets it see the failure and flush the
    // notice.
    _sendEvent.set();
    return false;
}

void KcpConnection::sendHeartPkg() { sendSystemPacket(Command::KCP_SYS_SUB_HEART_REQ); }
void KcpConnection::sendOfflinePkg() { sendSystemPacket(Command::KCP_SYS_SUB_FIN); }

void KcpConnection::sendSystemPacket(KCPCMDDecl command) {
    host::guarded([&] {
        const IO::HeldBuffer packet(IO::ByteBufferPooledAllocator::Default().Alloc());
        // The length covers the one command byte and not the id, so the whole frame is 4 + 2 + 1 =
        // 7 bytes.
        packet->WriteInt32(1);
        packet->WriteUInt16(systemId);
        packet->WriteByte(static_cast<std::uint8_t>(command));
        Send(packet.get());
    });
}

}  // namespace Tavrin::Net
