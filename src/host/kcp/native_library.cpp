/*
 * Turns calls on a session handle into calls on the conversation that it owns, and the results
 * into plain integers. Datagrams take the opposite way, from the conversation through a lambda to
 * the caller's callback. Only ikcp_update sets the conversation's time, so input and flushes go by
 * the last time given there.
 */
#include "host/kcp/native_library.h"

#include <algorithm>

#include "host/kcp/conversation.h"
#include "host/kcp/segment.h"

namespace host::kcp {
namespace {

/// The library refuses smaller datagrams, though a conversation could still carry a byte in each.
constexpr int smallestMtu = 50;

}  // namespace

struct NativeSession {
    NativeSession(std::uint32_t conv, void* user)
        : conversation(conv, [this, user](base::ByteSpan datagram) {
              // Looked up for each datagram, so the callback may be set or replaced after
              // creation; until then datagrams are dropped. Its result is ignored. The lambda
              // holds this session's address, so the session must never be copied or moved.
              if (output) output(datagram.data(), static_cast<int>(datagram.size()), this, user);
          }) {}

    Conversation conversation;
    NativeOutput output = nullptr;
    base::Bytes message;
};

NativeSession* ikcp_create(std::uint32_t conv, void* user) { return new NativeSession(conv, user); }
void ikcp_release(NativeSession* kcp) { delete kcp; }
void ikcp_setoutput(NativeSession* kcp, NativeOutput output) { kcp->output = output; }
std::uint32_t ikcp_getconv(const NativeSession* kcp) { return kcp->conversation.id(); }

int ikcp_input(NativeSession* kcp, const std::byte* data, int offset, int size) {
    // Compared as signed numbers, so a negative size also stops here, before it could become the
    // length of a span.
    if (size < static_cast<int>(Segment::headerSize)) return -1;
    return static_cast<int>(kcp->conversation.input(base::ByteSpan(data + offset, size)));
}

int ikcp_recv(NativeSession* kcp, std::byte* buffer, int len) {
    const int size = ikcp_peeksize(kcp);
    if (size < 0) return kcp->conversation.receivingMessage() ? -2 : -1;
    // A negative length peeks: the message is copied and stays queued.
    const bool peek = len < 0;
    // Checked before anything is taken, so a message that does not fit stays queued. The length is
    // widened first because the smallest int has no positive counterpart. With -100, a message of
    // 100 bytes is copied and one of 101 gives -3; 0 is not a peek.
    if (size > (peek ? -std::int64_t{len} : std::int64_t{len})) return -3;
    // Both calls below append, so the previous message has to go first.
    kcp->message.clear();
    if (peek)
        kcp->conversation.peek(kcp->message);
    else
        kcp->conversation.receive(kcp->message);
    std::ranges::copy(kcp->message, buffer);
    return size;
}

int ikcp_send(NativeSession* kcp, const std::byte* buffer, int len) {
    if (len < 0) return -1;
    return kcp->conversation.send(base::ByteSpan(buffer, static_cast<std::size_t>(len))) ? len : -2;
}

int ikcp_peeksize(const NativeSession* kcp) {
    const auto size = kcp->conversation.peekSize();
    return size ? static_cast<int>(*size) : -1;
}

int ikcp_waitsnd(const NativeSession* kcp) { return static_cast<int>(kcp->conversation.waitingCount()); }
void ikcp_update(NativeSession* kcp, std::uint32_t current) { kcp->conversation.update(current); }

std::uint32_t ikcp_check(const NativeSession* kcp, std::uint32_t current) {
    return kcp->conversation.nextUpdate(current);
}

void ikcp_flush(NativeSession* kcp) { kcp->conversation.flush(); }
int ikcp_setmtu(NativeSession* kcp, int mtu) {
    if (mtu < smallestMtu) return -1;
    return kcp->conversation.setMtu(mtu) ? 0 : -1;
}

int ikcp_wndsize(NativeSession* kcp, int sndwnd, int rcvwnd) {
    kcp->conversation.setWindows(sndwnd, rcvwnd);
    return 0;
}

int ikcp_nodelay(NativeSession* kcp, int nodelay, int interval, int resend, int nc) {
    kcp->conversation.tune(nodelay, interval, resend, nc);
    return 0;
}

}  // namespace host::kcp
