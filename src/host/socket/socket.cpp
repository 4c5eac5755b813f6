/*
 * Wraps a non-blocking socket and an eventfd that wakes its waiters. Transfers that would block
 * give nothing through attempt(); the caller then uses wait(), which polls both descriptors, and
 * tries again. Other failures become SocketError, with errno translated by codeOf(). A TCP client
 * goes through connect(), wait() and finishConnect(), a server through bind(), listen(), wait()
 * and accept().
 */
#include "host/socket/socket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "base/number.h"
#include "host/socket/native_address.h"

namespace host {
namespace {

// Given to accept4() as well, because on Linux an accepted socket does not inherit them.
constexpr int creationFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;

SocketErrorCode codeOf(int systemError) {
    switch (systemError) {
        case EINVAL: return SocketErrorCode::InvalidArgument;
        case ENETUNREACH: return SocketErrorCode::NetworkUnreachable;
        case ECONNREFUSED: return SocketErrorCode::ConnectionRefused;
        case EHOSTUNREACH: return SocketErrorCode::HostUnreachable;
        default: return SocketErrorCode::Other;
    }
}

void check(int result, std::string_view operation) {
    if (result < 0) throw SocketError(operation, errno);
}

/// Repeats a system call that a signal cut short. Gives nothing when the call would have to block.
template <class Call>
std::optional<std::size_t> attempt(std::string_view operation, Call call) {
    while (true) {
        if (const auto result = call(); result >= 0) return static_cast<std::size_t>(result);
        if (errno == EAGAIN) return std::nullopt;
        if (errno != EINTR) throw SocketError(operation, errno);
    }
}

}  // namespace

SocketError::SocketError(std::string_view operation, int systemError)
    : IoError(std::string(operation) + ": " + std::generic_category().message(systemError)),
      _code(codeOf(systemError)) {}

// A throw here leaves no Descriptor behind, so the destructor never sees a negative value. If the
// eventfd fails, the _socket built before it is closed.
Socket::Descriptor::Descriptor(int value, std::string_view operation) : value(value) { check(value, operation); }
Socket::Descriptor::~Descriptor() { ::close(value); }

Socket::Socket(AddressFamily family, Transport transport)
    : Socket(
          ::socket(nativeFamily(family), (transport == Transport::Tcp ? SOCK_STREAM : SOCK_DGRAM) | creationFlags, 0),
          family, transport) {}

Socket::Socket(int descriptor, AddressFamily family, Transport transport)
    : _socket(descriptor, "socket"),
      _interruption(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK), "eventfd"),
      _family(family),
      _transport(transport) {
    // Frames are small and wait for answers: held back until the peer's delayed acknowledgement, the tail of a burst
    // would stall for tens of milliseconds.
    const int noDelay = 1;
    if (transport == Transport::Tcp)
        check(::setsockopt(_socket.value, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay), "setsockopt");
}

void Socket::bind(const EndPoint& local) {
    // A restarted server must not have to wait for its old connections to time out.
    const int reuse = _transport == Transport::Tcp && local.port != 0;
    // Must precede bind() to have its effect. UDP gets 0, since there the option would let two
    // sockets share a port.
    check(::setsockopt(_socket.value, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse), "setsockopt");
    const NativeAddress address(local);
    check(::bind(_socket.value, &address.generic, address.size), "bind");
}

void Socket::listen() { check(::listen(_socket.value, SOMAXCONN), "listen"); }

std::unique_ptr<Socket> Socket::accept() {
    const auto accepted = attempt("accept", [&] { return ::accept4(_socket.value, nullptr, nullptr, creationFlags); });
    if (!accepted) return nullptr;
    return std::unique_ptr<Socket>(new Socket(static_cast<int>(*accepted), _family, _transport));
}

void Socket::connect(const EndPoint& remote) {
    const NativeAddress address(remote);
    // Both codes mean that the connection goes on in the background, which is why EINTR is not
    // retried as in attempt(). finishConnect() fetches the outcome.
    if (::connect(_socket.value, &address.generic, address.size) < 0 && errno != EINPROGRESS && errno != EINTR)
        throw SocketError("connect", errno);
}

void Socket::finishConnect() {
    // Reading SO_ERROR also clears it, so a failed connection is reported by the first call alone.
    if (const int error = option(SO_ERROR)) throw SocketError("connect", error);
}

void Socket::shutDown() noexcept {
    if (_transport == Transport::Tcp) ::shutdown(_socket.value, SHUT_RDWR);
}

std::optional<std::size_t> Socket::send(base::ByteSpan bytes) {
    // MSG_NOSIGNAL turns a write to a closed stream into a SocketError instead of a SIGPIPE, which
    // by default ends the process.
    return attempt("send", [&] { return ::send(_socket.value, bytes.data(), bytes.size(), MSG_NOSIGNAL); });
}

std::optional<std::size_t> Socket::send(std::span<const base::ByteSpan> pieces) {
    std::array<iovec, maxGather> vectors;
    // Of 100 pieces the first 64 are offered. The result counts bytes, from which the caller finds
    // where to go on.
    const std::size_t count = std::min(pieces.size(), maxGather);
    for (std::size_t i = 0; i < count; ++i)
        vectors[i] = {const_cast<std::byte*>(pieces[i].data()), pieces[i].size()};  // Only read.
    msghdr message{};
    message.msg_iov = vectors.data();
    message.msg_iovlen = count;
    return attempt("send", [&] { return ::sendmsg(_socket.value, &message, MSG_NOSIGNAL); });
}

std::optional<std::size_t> Socket::sendTo(base::ByteSpan bytes, const EndPoint& remote) {
    const NativeAddress to(remote);
    return attempt("send", [&] {
        return ::sendto(_socket.value, bytes.data(), bytes.size(), MSG_NOSIGNAL, &to.generic, to.size);
    });
}

std::optional<std::size_t> Socket::receive(std::span<std::byte> buffer, EndPoint* sender) {
    // With MSG_TRUNC a 1500-byte datagram read into 1000 bytes gives 1500, so the caller can
    // notice the cut. On a TCP socket the flag would discard the data instead.
    const int flags = _transport == Transport::Udp ? MSG_TRUNC : 0;
    NativeAddress from;
    const auto size = attempt("receive", [&] {
        return ::recvfrom(_socket.value, buffer.data(), buffer.size(), flags, &from.generic, &from.size);
    });
    if (size && sender) *sender = from.toEndPoint();
    return size;
}

bool Socket::wait(Until until, std::optional<std::chrono::milliseconds> timeout) {
    // The eventfd alone decides the result: once interrupted it is false, even when the socket is
    // ready too. poll() reports errors and hang-ups unasked, so a failed socket also ends the
    // wait, with true.
    pollfd watched[] = {{_interruption.value, POLLIN, 0},
                        {_socket.value, static_cast<short>(until == Until::Readable ? POLLIN : POLLOUT), 0}};
    attempt("poll",
            [&] { return ::poll(watched, std::size(watched), timeout ? base::saturate(timeout->count()) : -1); });
    return watched[0].revents == 0;
}

// Nothing in this class reads the counter back, so the eventfd stays readable and later waits end
// at once as well.
void Socket::interrupt() noexcept { ::eventfd_write(_interruption.value, 1); }

EndPoint Socket::localEndPoint() const {
    NativeAddress address;
    // After binding to port 0 this tells which port the system chose.
    check(::getsockname(_socket.value, &address.generic, &address.size), "getsockname");
    return address.toEndPoint();
}

std::optional<EndPoint> Socket::remoteEndPoint() const {
    NativeAddress address;
    // Any failure counts as having no peer, and isConnected() builds on that.
    if (::getpeername(_socket.value, &address.generic, &address.size) < 0) return std::nullopt;
    return address.toEndPoint();
}

int Socket::receiveBufferSize() const { return option(SO_RCVBUF); }

void Socket::setServiceClass(int codePoint) noexcept {
    // The code point fills the upper six bits of the byte and leaves the two congestion bits 0: 46
    // becomes 184.
    const int field = (codePoint & 0x3f) << 2;
    const bool v4 = _family == AddressFamily::V4;
    ::setsockopt(_socket.value, v4 ? IPPROTO_IP : IPPROTO_IPV6, v4 ? IP_TOS : IPV6_TCLASS, &field, sizeof field);
}

int Socket::option(int name) const {
    int value = 0;
    socklen_t size = sizeof value;
    check(::getsockopt(_socket.value, SOL_SOCKET, name, &value, &size), "getsockopt");
    return value;
}

}  // namespace host
