/*
 * Wraps one library handle and sets it up for low latency on each dial. While there is no handle,
 * sends and reads return 0 and updates do nothing.
 */
#include "net/kcp/kcp_session.h"

#include <utility>

#include "host/app/log.h"
#include "net/util/random_helper.h"
#include "net/util/time_helper.h"

namespace Tavrin::Net {

KCPSession::KCPSession()
    : _localConn(RandomHelper::RandomNumber(1000, 2147483647)), _startTime(TimeHelper::ClientNow()) {}

void KCPSession::setSocket(const std::optional<host::EndPoint>& remoteEP) {
    constexpr int expeditedForwarding = 46;
    if (remoteEP) _remoteAddress = remoteEP;
    // A missing address throws here, before `Close`, so the session that is open survives.
    _ipEndPoint = base::deref(_remoteAddress, "RemoteAddress");
    Close();
    kcp = KcpLib::KCPDial(_ipEndPoint.address.toText().c_str(), _ipEndPoint.port, 0, 0);
    if (!kcp) return;
    KcpLib::KCPSetNoDelay(kcp, 1, 10, 2, 1);
    // Without stream mode KCP does not merge messages, which lets the connection recognise a
    // system packet as a read of its own.
    KcpLib::KCPSetStreamMode(kcp, false);
    KcpLib::KCPSetDSCP(kcp, expeditedForwarding);
    KcpLib::KCPSetMtu(kcp, 1400);
    KcpLib::KCPSetWndSize(kcp, 128, 128);
}

int KCPSession::Send(base::ByteSpan data, int index, int length) {
    return kcp ? KcpLib::Write(kcp, data, index, length) : 0;
}

int KCPSession::Recv(std::span<std::byte> data, int index, int length) {
    return kcp ? KcpLib::Read(kcp, data, index, length) : 0;
}

void KCPSession::Update() {
    if (!kcp) return;
    // The 32 bits wrap to 0 after about 49.7 days.
    _timeNow = static_cast<std::uint32_t>(TimeHelper::ClientNow() - _startTime);
    host::guarded([&] { KcpLib::KCPUpdate(kcp); });
}

// The member is cleared as the handle is taken, so a second `Close`, such as the destructor's,
// frees nothing twice.
void KCPSession::Close() { KcpLib::KCPReset(std::exchange(kcp, nullptr)); }

}  // namespace Tavrin::Net
