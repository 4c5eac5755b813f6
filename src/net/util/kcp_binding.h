#pragma once

#include <cstdint>

#include "base/bytes.h"
#include "host/kcp/native_library.h"

namespace Network {

/// The checked binding of the library "kcp", for game code that brings its own socket and clock. One thread at a time
/// for each handle. A null handle throws Error, a range outside its array OutOfRangeError.
struct Kcp {
    using Handle = host::kcp::NativeSession*;
    /// Sends one datagram. It must not call back into the same session.
    using KcpOutput = host::kcp::NativeOutput;

    static Handle KcpCreate(std::uint32_t conv, void* user);
    static void KcpRelease(Handle kcp);
    static void KcpSetoutput(Handle kcp, KcpOutput output);
    static std::uint32_t KcpGetconv(Handle kcp);

    /// 0, or negative for a datagram that was dropped.
    static int KcpInput(Handle kcp, base::ByteSpan data, int offset, int size);
    /// The size of the message; -1 when there is none, -3 when it needs more than `len`.
    static int KcpRecv(Handle kcp, std::span<std::byte> buffer, int len);
    /// The number of bytes queued, `len`; or -2 for a message that is too large.
    static int KcpSend(Handle kcp, base::ByteSpan buffer, int len);
    /// -1 when there is no message.
    static int KcpPeeksize(Handle kcp);
    static int KcpWaitsnd(Handle kcp);

    static void KcpUpdate(Handle kcp, std::uint32_t current);
    /// When to update next.
    static std::uint32_t KcpCheck(Handle kcp, std::uint32_t current);
    static void KcpFlush(Handle kcp);

    // These give 0, or -1 for a value that was refused.
    static int KcpSetmtu(Handle kcp, int mtu);
    static int KcpWndsize(Handle kcp, int sndwnd, int rcvwnd);
    static int KcpNodelay(Handle kcp, int nodelay, int interval, int resend, int nc);
    /// Only checks the handle.
    static void KcpSetminrto(Handle kcp, int minrto);
};

}  // namespace Network

namespace UNetwork {
using KcpDll = Network::Kcp;
}
