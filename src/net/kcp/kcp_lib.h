#pragma once

#include <cstdint>

#include "base/bytes.h"

namespace host::kcp {
class UdpSession;
}

namespace Tavrin::Net {

/// The binding of the session library "kcplib", which the host provides. Nothing blocks, failures are results, and a
/// null handle is harmless. One thread at a time for each handle.
struct KcpLib {
    using Handle = host::kcp::UdpSession*;

    /// Null on failure. There is no error correction, so both shard counts must be 0.
    static Handle KCPDial(const char* ip, std::uint16_t port, int dataShards, int parityShards);
    /// Returns how many bytes were taken.
    static int KCPWrite(Handle handle, const std::byte* array, int offset, int size);
    /// Returns the size of the next message, or of the next piece of a larger one; 0 for none, negative for a failure.
    static int KCPRead(Handle handle, std::byte* array, int offset, int size);
    static void KCPUpdate(Handle handle);
    static void KCPSetNoDelay(Handle handle, int nodelay, int interval, int resend, int nc);
    static void KCPSetWndSize(Handle handle, int sndwnd, int rcvwnd);
    static void KCPSetMtu(Handle handle, int mtu);
    static void KCPSetStreamMode(Handle handle, bool stream);
    static void KCPSetDSCP(Handle handle, int dscp);
    /// Ends the session and frees the handle.
    static void KCPReset(Handle handle);

    /// These two throw OutOfRangeError for a range outside the array.
    static int Write(Handle handle, base::ByteSpan array, int offset, int size);
    static int Read(Handle handle, std::span<std::byte> array, int offset, int size);
};

}  // namespace Tavrin::Net
