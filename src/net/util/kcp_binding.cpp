#include "net/util/kcp_binding.h"

#include "host/kcp/conversation.h"
#include "net/buffers/slice.h"

namespace Network {

struct Kcp::Session {
    Session(std::uint32_t conv, void* user)
        : conversation(conv, [this, user](base::ByteSpan datagram) {
              if (output) output(datagram.data(), static_cast<int>(datagram.size()), this, user);
          }) {}

    host::kcp::Conversation conversation;
    KcpOutput output = nullptr;
    base::Bytes message;
};

namespace {

using ovix::net::slice;

Kcp::Session& checked(Kcp::Handle kcp) {
    if (!kcp) throw base::Error("kcp error, kcp point is zero");
    return *kcp;
}

}  // namespace

Kcp::Handle Kcp::KcpCreate(std::uint32_t conv, void* user) { return new Session(conv, user); }
void Kcp::KcpRelease(Handle kcp) { delete &checked(kcp); }
void Kcp::KcpSetoutput(Handle kcp, KcpOutput output) { checked(kcp).output = output; }
std::uint32_t Kcp::KcpGetconv(Handle kcp) { return checked(kcp).conversation.id(); }

int Kcp::KcpInput(Handle kcp, base::ByteSpan data, int offset, int size) {
    return static_cast<int>(checked(kcp).conversation.input(slice(data, offset, size)));
}

int Kcp::KcpRecv(Handle kcp, std::span<std::byte> buffer, int len) {
    const int size = KcpPeeksize(kcp);
    const std::span<std::byte> target = slice(buffer, 0, len);
    if (size < 0) return size;
    if (size > len) return -3;
    kcp->message.clear();
    kcp->conversation.receive(kcp->message);
    std::ranges::copy(kcp->message, target.begin());
    return size;
}

int Kcp::KcpSend(Handle kcp, base::ByteSpan buffer, int len) {
    return checked(kcp).conversation.send(slice(buffer, 0, len)) ? 0 : -2;
}

int Kcp::KcpPeeksize(Handle kcp) {
    const auto size = checked(kcp).conversation.peekSize();
    return size ? static_cast<int>(*size) : -1;
}

int Kcp::KcpWaitsnd(Handle kcp) { return static_cast<int>(checked(kcp).conversation.waitingCount()); }
void Kcp::KcpUpdate(Handle kcp, std::uint32_t current) { checked(kcp).conversation.update(current); }
std::uint32_t Kcp::KcpCheck(Handle kcp, std::uint32_t current) { return checked(kcp).conversation.nextUpdate(current); }
void Kcp::KcpFlush(Handle kcp) { checked(kcp).conversation.flush(); }
int Kcp::KcpSetmtu(Handle kcp, int mtu) { return checked(kcp).conversation.setMtu(mtu) ? 0 : -1; }

int Kcp::KcpWndsize(Handle kcp, int sndwnd, int rcvwnd) {
    checked(kcp).conversation.setWindows(sndwnd, rcvwnd);
    return 0;
}

int Kcp::KcpNodelay(Handle kcp, int nodelay, int interval, int resend, int nc) {
    checked(kcp).conversation.tune(nodelay, interval, resend, nc);
    return 0;
}

void Kcp::KcpSetminrto(Handle kcp, int) { checked(kcp); }

}  // namespace Network
