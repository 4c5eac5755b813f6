#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "base/bytes.h"
#include "host/socket/end_point.h"

namespace host {

/// The failures that callers tell apart, under the numbers that game code knows them by.
enum class SocketErrorCode {
    Other = -1,
    Success = 0,
    InvalidArgument = 10022,
    NetworkUnreachable = 10051,
    ConnectionRefused = 10061,
    HostUnreachable = 10065,
};

class SocketError : public base::IoError {
public:
    SocketError(std::string_view operation, int systemError);
    SocketErrorCode code() const { return _code; }

private:
    SocketErrorCode _code;
};

enum class Transport { Tcp, Udp };

/// A socket on which only `wait` blocks. Failures throw SocketError. A stream sends what it is given at once, however
/// small.
///
/// Several threads may use it at once. To stop them: `interrupt`, join them, then destroy the socket.
class Socket {
public:
    enum class Until { Readable, Writable };

    /// No datagram is longer.
    static constexpr std::size_t maxDatagramSize = 65536;
    /// The most pieces that one gathering send takes.
    static constexpr std::size_t maxGather = 64;

    Socket(AddressFamily family, Transport transport);

    Transport transport() const { return _transport; }

    /// Port 0 takes a free one.
    void bind(const EndPoint& local);
    void listen();
    /// Null when nobody is waiting.
    std::unique_ptr<Socket> accept();

    /// Immediate for UDP. For TCP it only starts: wait until writable, then call `finishConnect`.
    void connect(const EndPoint& remote);
    void finishConnect();
    bool isConnected() const { return remoteEndPoint().has_value(); }
    /// Ends both directions of a stream, if there is one to end.
    void shutDown() noexcept;

    /// How many bytes were taken, or nothing when there is no room now.
    std::optional<std::size_t> send(base::ByteSpan bytes);
    /// The pieces in order, in one call: at most `maxGather` of them, and perhaps not all of their bytes.
    std::optional<std::size_t> send(std::span<const base::ByteSpan> pieces);
    std::optional<std::size_t> sendTo(base::ByteSpan bytes, const EndPoint& remote);
    /// Nothing when no data is waiting. A stream gives 0 at its end. A datagram gives its full size, even when that is
    /// more than `buffer` could take.
    std::optional<std::size_t> receive(std::span<std::byte> buffer, EndPoint* sender = nullptr);

    /// Returns true when the socket is ready or has failed, or the time is up; false once it is interrupted.
    bool wait(Until until, std::optional<std::chrono::milliseconds> timeout = std::nullopt);
    /// Ends every wait, now and from now on.
    void interrupt() noexcept;

    EndPoint localEndPoint() const;
    std::optional<EndPoint> remoteEndPoint() const;
    int receiveBufferSize() const;
    /// Marks outgoing packets with a differentiated-services code point, as far as the system allows.
    void setServiceClass(int codePoint) noexcept;

private:
    struct Descriptor {
        Descriptor(int value, std::string_view operation);
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        ~Descriptor();
        const int value;
    };

    Socket(int descriptor, AddressFamily family, Transport transport);
    int option(int name) const;

    Descriptor _socket;
    Descriptor _interruption;
    AddressFamily _family;
    Transport _transport;
};

}  // namespace host
