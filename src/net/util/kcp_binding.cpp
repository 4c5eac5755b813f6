/*
 * Passes each call on to the native library, after a check of the handle and, where there is a
 * buffer, of its range. A handle comes from `KcpCreate` and goes into the other calls until
 * `KcpRelease`. No state is kept here, so the session behind the handle holds it all.
 */
#include "net/util/kcp_binding.h"

#include "host/kcp/native_library.h"
#include "net/buffers/slice.h"

namespace Network {
namespace {

using ovix::net::slice;

// Returns the handle, so that the check fits inside the argument list and runs before the native
// call.
Kcp::Handle checked(Kcp::Handle kcp) {
    if (!kcp) throw base::Error("kcp error, kcp point is zero");
    return kcp;
}

}  // namespace

Kcp::Handle Kcp::KcpCreate(std::uint32_t conv, void* user) { return host::kcp::ikcp_create(conv, user); }
void Kcp::KcpRelease(Handle kcp) { host::kcp::ikcp_release(checked(kcp)); }
void Kcp::KcpSetoutput(Handle kcp, KcpOutput output) { host::kcp::ikcp_setoutput(checked(kcp), output); }
std::uint32_t Kcp::KcpGetconv(Handle kcp) { return host::kcp::ikcp_getconv(checked(kcp)); }

int Kcp::KcpInput(Handle kcp, base::ByteSpan data, int offset, int size) {
    checked(kcp);
    // Called for its range check alone: the native call takes the whole array and applies `offset`
    // itself.
    slice(data, offset, size);
    return host::kcp::ikcp_input(kcp, data.data(), offset, size);
}

// With `len` -16 the buffer must hold 16 bytes, and -16 itself is passed on. The negation is done
// in 64 bits because the lowest int has no positive counterpart.
int Kcp::KcpRecv(Handle kcp, std::span<std::byte> buffer, int len) {
    checked(kcp);
    // A negative length peeks at a message of up to -len bytes.
    return host::kcp::ikcp_recv(kcp, slice(buffer, 0, len < 0 ? -std::int64_t{len} : len).data(), len);
}

int Kcp::KcpSend(Handle kcp, base::ByteSpan buffer, int len) {
    checked(kcp);
    return host::kcp::ikcp_send(kcp, slice(buffer, 0, len).data(), len);
}

int Kcp::KcpPeeksize(Handle kcp) { return host::kcp::ikcp_peeksize(checked(kcp)); }
int Kcp::KcpWaitsnd(Handle kcp) { return host::kcp::ikcp_waitsnd(checked(kcp)); }
void Kcp::KcpUpdate(Handle kcp, std::uint32_t current) { host::kcp::ikcp_update(checked(kcp), current); }
std::uint32_t Kcp::KcpCheck(Handle kcp, std::uint32_t current) { return host::kcp::ikcp_check(checked(kcp), current); }
void Kcp::KcpFlush(Handle kcp) { host::kcp::ikcp_flush(checked(kcp)); }
int Kcp::KcpSetmtu(Handle kcp, int mtu) { return host::kcp::ikcp_setmtu(checked(kcp), mtu); }
int Kcp::KcpWndsize(Handle kcp, int sndwnd, int rcvwnd) {
    return host::kcp::ikcp_wndsize(checked(kcp), sndwnd, rcvwnd);
}

int Kcp::KcpNodelay(Handle kcp, int nodelay, int interval, int resend, int nc) {
    return host::kcp::ikcp_nodelay(checked(kcp), nodelay, interval, resend, nc);
}

void Kcp::KcpSetminrto(Handle kcp, int) { checked(kcp); }

}  // namespace Network
