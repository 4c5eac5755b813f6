#pragma once

#include <cstdint>

#include "base/bytes.h"

// The native library "kcp": a bare conversation behind a handle, with the library's own function names, for callers
// that bring their own socket and clock. Arguments are not checked. One thread at a time for each handle.
namespace host::kcp {

struct NativeSession;
/// Sends one datagram. It must not call back into the same session.
using NativeOutput = int (*)(const std::byte* buffer, int length, NativeSession* kcp, void* user);

NativeSession* ikcp_create(std::uint32_t conv, void* user);
void ikcp_release(NativeSession* kcp);
void ikcp_setoutput(NativeSession* kcp, NativeOutput output);
std::uint32_t ikcp_getconv(const NativeSession* kcp);

/// 0, or negative for a datagram with a fault: -1 for one shorter than a segment's header or with a segment of another
/// conversation, -2 for a cut segment, -3 for an unknown command. The segments before the fault still count.
int ikcp_input(NativeSession* kcp, const std::byte* data, int offset, int size);
/// The size of the message; -1 when none has begun to arrive, -2 while only its first fragments are here, -3 when it
/// needs more than `len`. A negative `len` copies the message of up to -`len` bytes and leaves it queued.
int ikcp_recv(NativeSession* kcp, std::byte* buffer, int len);
/// The number of bytes queued: all `len` of them, or -1 for a negative length and -2 for a message that is too large.
int ikcp_send(NativeSession* kcp, const std::byte* buffer, int len);
/// -1 when there is no message.
int ikcp_peeksize(const NativeSession* kcp);
/// Segments queued or sent and not yet acknowledged.
int ikcp_waitsnd(const NativeSession* kcp);

void ikcp_update(NativeSession* kcp, std::uint32_t current);
/// When to update next: `current` when a flush or a resend is due, and never more than an interval later.
std::uint32_t ikcp_check(const NativeSession* kcp, std::uint32_t current);
/// Sends nothing before the first update.
void ikcp_flush(NativeSession* kcp);

// These give 0, or -1 for a value that was refused; an MTU below 50 bytes is refused.
int ikcp_setmtu(NativeSession* kcp, int mtu);
int ikcp_wndsize(NativeSession* kcp, int sndwnd, int rcvwnd);
/// The interval is held to 10..5000 ms; a negative value leaves its setting alone.
int ikcp_nodelay(NativeSession* kcp, int nodelay, int interval, int resend, int nc);

}  // namespace host::kcp
