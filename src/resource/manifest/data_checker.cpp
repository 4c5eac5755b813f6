#include "resource/manifest/data_checker.h"

#include <openssl/evp.h>

#include <memory>

namespace ovix::resource {
namespace {

using Table = std::array<std::uint16_t, 256>;

const Table& table() {
    static const Table entries = [] {
        Table built{};
        for (unsigned index = 0; index < built.size(); ++index) {
            unsigned value = index;
            for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ Crc16::polynomial : value >> 1;
            built[index] = static_cast<std::uint16_t>(value);
        }
        return built;
    }();
    return entries;
}

}  // namespace

std::uint16_t Crc16::ComputeChecksum(base::ByteSpan bytes, std::uint16_t crc) {
    const Table& entries = table();
    for (const std::byte b : bytes)
        crc = static_cast<std::uint16_t>(entries[(crc ^ std::to_integer<unsigned>(b)) & 0xFF] ^ (crc >> 8));
    return crc;
}

std::string Crc16::toHex(std::uint16_t value) {
    static constexpr char digits[] = "0123456789abcdef";
    return {digits[(value >> 12) & 15], digits[(value >> 8) & 15], digits[(value >> 4) & 15], digits[value & 15]};
}

void Crc16::Update(base::Stream& stream) {
    while (const std::size_t count = stream.read(_buffer)) Update(std::span(_buffer).first(count));
}

void Crc16::ComputeHashFull(base::Stream& stream) {
    Reset();
    Update(stream);
}

void MD5Hash::ComputeHashFull(base::Stream& stream) {
    const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || !EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr)) throw base::Error("MD5 is not available");
    std::array<std::byte, 8192> buffer;
    while (const std::size_t count = stream.read(buffer)) EVP_DigestUpdate(context.get(), buffer.data(), count);
    std::array<std::byte, EVP_MAX_MD_SIZE> digest;
    unsigned length = 0;
    EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char*>(digest.data()), &length);
    _hex = base::toHex(std::span(digest).first(length));
}

}  // namespace ovix::resource
