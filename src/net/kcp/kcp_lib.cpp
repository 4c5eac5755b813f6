/*
 * Adapts a C-style interface of handles and integer results to the host's `UdpSession`. A handle
 * starts in `KCPDial`, is passed to the other calls and ends in `KCPReset`, after which it must
 * not be used. `Write` and `Read` check the range and then go through the raw pointer versions.
 */
#include "net/kcp/kcp_lib.h"

#include "host/kcp/udp_session.h"
#include "net/buffers/slice.h"

namespace Tavrin::Net {

KcpLib::Handle KcpLib::KCPDial(const char* ip, std::uint16_t port, int dataShards, int parityShards) {
    const auto address = ip ? host::IpAddress::tryParse(ip) : std::nullopt;
    // A host name fails here like a null address, since no lookup is made.
    if (!address || dataShards != 0 || parityShards != 0) return nullptr;
    try {
        return new host::kcp::UdpSession({*address, port});
    } catch (const host::SocketError&) {
        return nullptr;
    }
}

int KcpLib::KCPWrite(Handle handle, const std::byte* array, int offset, int size) {
    if (!handle || offset < 0 || size <= 0) return 0;
    return static_cast<int>(handle->write(base::ByteSpan(array + offset, size)));
}

int KcpLib::KCPRead(Handle handle, std::byte* array, int offset, int size) {
    // Bad arguments give -1 and not 0, which a caller would take for an empty queue.
    if (!handle || offset < 0 || size < 0) return -1;
    try {
        return static_cast<int>(handle->read(std::span(array + offset, size)));
    } catch (const host::SocketError&) {
        return -1;
    }
}

void KcpLib::KCPUpdate(Handle handle) {
    if (handle) handle->update();
}

void KcpLib::KCPSetNoDelay(Handle handle, int nodelay, int interval, int resend, int nc) {
    if (handle) handle->conversation().tune(nodelay, interval, resend, nc);
}

void KcpLib::KCPSetWndSize(Handle handle, int sndwnd, int rcvwnd) {
    if (handle) handle->conversation().setWindows(sndwnd, rcvwnd);
}

void KcpLib::KCPSetMtu(Handle handle, int mtu) {
    if (handle) handle->conversation().setMtu(mtu);
}

void KcpLib::KCPSetStreamMode(Handle handle, bool stream) {
    if (handle) handle->conversation().setStreamMode(stream);
}

void KcpLib::KCPSetDSCP(Handle handle, int dscp) {
    if (handle) handle->socket().setServiceClass(dscp);
}

// Deleting null does nothing, so a handle from a failed dial can be passed too.
void KcpLib::KCPReset(Handle handle) { delete handle; }

int KcpLib::Write(Handle handle, base::ByteSpan array, int offset, int size) {
    // `slice` has already applied the offset, so 0 is passed on; passing `offset` again would skip
    // those bytes twice.
    return KCPWrite(handle, ovix::net::slice(array, offset, size).data(), 0, size);
}

int KcpLib::Read(Handle handle, std::span<std::byte> array, int offset, int size) {
    return KCPRead(handle, ovix::net::slice(array, offset, size).data(), 0, size);
}

}  // namespace Tavrin::Net
