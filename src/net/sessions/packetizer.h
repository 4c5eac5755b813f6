#pragma once

#include <string_view>

#include "base/ring_queue.h"
#include "net/buffers/byte_buffer.h"

namespace Tavrin::Net {

/// Turns received bytes into packets. One thread at a time.
class IPacketizer {
public:
    virtual ~IPacketizer() = default;

    virtual void Clear() = 0;
    /// Returns how many packets these bytes completed.
    virtual int InputBytes(base::ByteSpan data, int offset, int size) = 0;
    /// The oldest completed packet, for the caller to release; or null.
    virtual IO::ByteBufferPtr CreatePacket() = 0;
};

/// Reassembles frames from a byte stream, however it was split. A frame is the body's length (32 bits), a message id
/// (16 bits) and the body; its packet is the id and the body.
class StreamPacketizer : public IPacketizer {
public:
    static constexpr int HeadSize = 4;
    static constexpr int HeadSizeTranslate = 4;
    /// The longest body.
    static constexpr int PacketSizeMax = 524288;

    ~StreamPacketizer() override { StreamPacketizer::Clear(); }

    void Clear() override;
    int InputBytes(base::ByteSpan data, int offset, int size) override;
    IO::ByteBufferPtr CreatePacket() override;

    /// A length field was impossible. Nothing after it can be trusted, so all input is ignored until the next stream.
    bool isDerailed() const { return _derailed; }
    /// Forgets the incomplete packet and keeps the completed ones.
    void startNewStream();

    /// Logs the bytes from index `offset` up to index `size`.
    static void Dump_(std::string_view title, base::ByteSpan data, int offset, int size);
    static void Dump_(std::string_view name, base::ByteSpan data);
    static void Dump_(base::ByteSpan data) { Dump_("NONAME", data); }

protected:
    /// The packet being filled, which is taken from the pool on first use.
    IO::ByteBuffer& buffer();
    void _NewPacket();

private:
    void takeLengthField();

    int _length = 0;  ///< Id plus body of the packet being filled; 0 while its length field is still arriving.
    bool _derailed = false;
    IO::HeldBuffer _buffer{nullptr};
    base::RingQueue<IO::ByteBufferPtr> _packet;
};

/// For transports that keep message boundaries: each input is one packet.
class StandPacketizer : public StreamPacketizer {
public:
    /// Returns the number of bytes, not of packets.
    int InputBytes(base::ByteSpan data, int offset, int size) override;
};

}  // namespace Tavrin::Net
