/*
 * Runs a KCP conversation over a connected UDP socket. `Send` cuts data into messages for the
 * conversation, whose datagrams come back through `rawSend` to the socket. `Recv` hands out
 * leftover bytes first and reads a datagram only when there are none, while `Update` does the
 * timed work. A null socket means closed, and `Connect` has to come first because it makes the
 * conversation.
 */
#include "net/util/kcp_service.h"

#include <fmt/format.h>

#include "host/app/log.h"
#include "host/kcp/udp_session.h"
#include "net/buffers/slice.h"
#include "net/util/random_helper.h"

namespace UNetwork {

void KCPService::Connect(const host::EndPoint& endPoint) {
    // Held locally until it is connected, so a failure to connect leaves the members as they were.
    auto socket = std::make_unique<host::Socket>(endPoint.address.family, host::Transport::Udp);
    socket->connect(endPoint);
    _remoteAddress = socket->remoteEndPoint();
    _localAddress = socket->localEndPoint();
    mSocket = std::move(socket);

    mKCP.emplace(Tavrin::Net::RandomHelper::RandomNumber(1000, 2147483647),
                 [this](base::ByteSpan datagram) { rawSend(datagram); });
    mKCP->tune(1, 10, 2, 1);
    mKCP->setShortestTimeout(30);
    mKCP->setMtu(1400);
    // Makes the first `Update` run at once instead of waiting for a time set by an earlier
    // conversation.
    mNextUpdateTime.reset();
    _unread = {};
}

void KCPService::Connect(const std::string& hostName, int port) {
    const std::vector<host::IpAddress> addresses = host::resolveHost(hostName);
    if (addresses.empty()) throw base::Error("Unable to resolve host: " + hostName);
    Connect({addresses.front(), port});
}

void KCPService::rawSend(base::ByteSpan datagram) {
    if (mSocket) mSocket->send(datagram);
}

// Full at the smaller window: 32 waiting messages fill it when the windows are 128 and 32. Needs a
// conversation, so `Send` looks at the socket first.
bool KCPService::isWindowFull() const {
    return mKCP->waitingCount() >= std::min(mKCP->sendWindow(), mKCP->remoteWindow());
}

int KCPService::Send(base::ByteSpan data, int index, int length) {
    if (!mSocket) return -1;
    // Checked once, before queuing: data that is accepted is queued whole, even if it overruns the
    // window. With segments of 1000 bytes, 2500 become messages of 1000, 1000 and 500.
    if (isWindowFull()) return 0;
    for (base::ByteSpan rest = ovix::net::slice(data, index, length); !rest.empty();) {
        const std::size_t count = std::min(rest.size(), mKCP->segmentSize());
        mKCP->send(rest.first(count));
        rest = rest.subspan(count);
    }
    if (isWindowFull() || !_writeDelay) {
        mKCP->setTime(host::kcp::steadyTime());
        mKCP->flush();
    }
    return length;
}

int KCPService::Recv(std::span<std::byte> data, int index, int length) {
    try {
        const std::span<std::byte> target = ovix::net::slice(data, index, length);
        // If 500 bytes are unread and the target holds 200, three calls give 200, 200 and 100
        // before the socket is read again.
        if (_unread.empty()) {
            if (const int result = receiveDatagram(); result < 0) return result;
        }
        const std::size_t count = std::min(target.size(), _unread.size());
        std::ranges::copy(_unread.first(count), target.begin());
        _unread = _unread.subspan(count);
        return static_cast<int>(count);
    } catch (const std::exception& exception) {
        fmt::print("{}\n", exception.what());
        return -1;
    }
}

/// Makes the messages that it completes the unread bytes. Negative on a failure.
int KCPService::receiveDatagram() {
    if (!mSocket) return -1;
    const std::size_t size = mSocket->receive(_datagram).value_or(0);
    if (size == 0) return 0;
    mKCP->setTime(host::kcp::steadyTime());
    if (const int result = static_cast<int>(mKCP->input(std::span(_datagram).first(size))); result < 0) return result;

    // Nothing is lost here, as `Recv` comes this way only when `_unread` is empty.
    mRecvBuffer.clear();
    while (mKCP->receive(mRecvBuffer)) {
    }
    // Taken after the loop, because the buffer may move while it grows.
    _unread = mRecvBuffer;
    if (_ackNoDelay) mKCP->flushAcknowledgements();
    return 0;
}

void KCPService::Update() {
    const std::uint32_t now = host::kcp::steadyTime();
    if (!mSocket || (mNextUpdateTime && host::kcp::lead(now, *mNextUpdateTime) < 0)) return;
    mKCP->update(now);
    mNextUpdateTime = mKCP->nextUpdate(now);
}

void KCPService::Close() {
    // The conversation stays, so `LocalConn` still gives its id.
    mSocket = nullptr;
    _unread = {};
}

void KCPService::Log(std::string_view text) const {
    fmt::print("[{:>10}] {}\n", (std::chrono::steady_clock::now() - startDt) / std::chrono::milliseconds(1), text);
}

void KCPSession::Update() {
    host::guarded([&] { _service.Update(); });
}

}  // namespace UNetwork
