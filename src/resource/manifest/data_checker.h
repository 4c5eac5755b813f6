#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/stream.h"

namespace ovix::resource {

/// Checks what a download or a copy delivered. One thread at a time.
class IDataChecker {
public:
    virtual ~IDataChecker() = default;

    /// Lower-case hexadecimal digits; empty while the checksum is not yet known.
    virtual std::string hex() const = 0;
    virtual void Reset() = 0;
    /// Feeds the rest of the stream.
    virtual void Update(base::Stream& stream) = 0;
    virtual void Update(base::ByteSpan bytes) = 0;
    /// From the stream's position to its end, starting afresh.
    virtual void ComputeHashFull(base::Stream& stream) = 0;
};

/// CRC-16 with the reflected polynomial 0xA001, starting at 0, without a final xor. It is computed as the bytes come.
class Crc16 final : public IDataChecker {
public:
    static constexpr std::uint16_t polynomial = 40961;

    static std::uint16_t ComputeChecksum(base::ByteSpan bytes, std::uint16_t crc = 0);
    /// Four digits.
    static std::string toHex(std::uint16_t value);

    std::uint16_t value() const { return _value; }

    std::string hex() const override { return toHex(_value); }
    void Reset() override { _value = 0; }
    void Update(base::Stream& stream) override;
    void Update(base::ByteSpan bytes) override { _value = ComputeChecksum(bytes, _value); }
    void ComputeHashFull(base::Stream& stream) override;

private:
    std::array<std::byte, 256> _buffer;
    std::uint16_t _value = 0;
};

/// MD5 of a whole stream. It cannot be fed in pieces: the updates do nothing, and only `ComputeHashFull` gives a text.
class MD5Hash final : public IDataChecker {
public:
    std::string hex() const override { return _hex; }
    void Reset() override { _hex.clear(); }
    void Update(base::Stream&) override {}
    void Update(base::ByteSpan) override {}
    void ComputeHashFull(base::Stream& stream) override;

private:
    std::string _hex;
};

}  // namespace ovix::resource
