/*
 * Packs bytes as a header byte, a length difference of 0, 1, 2 or 4 bytes, and a payload that is
 * an LZ4 block or the plain bytes. The difference is how much the block saved, and zero marks a
 * plain payload. `unpickle` reverses `pickle`, and empty input stays empty both ways.
 */
#include "graph/storage/pickle.h"

#include <lz4.h>

#include <algorithm>

#include "base/format.h"

namespace Pb::Graph {
namespace {

constexpr int versionMask = 0x07;
constexpr int sizeCodeShift = 6;
constexpr std::array<std::size_t, 4> differenceSizes{0, 1, 2, 4};
constexpr std::int64_t maxExpansion = 255;  // No LZ4 block grows by more.

int sizeCodeOf(std::size_t difference) {
    if (difference == 0) return 0;
    if (difference <= 0xff) return 1;
    return difference <= 0xffff ? 2 : 3;
}

char* asChars(base::Bytes& bytes) { return reinterpret_cast<char*>(bytes.data()); }

/// Empty when the block would not be smaller.
base::Bytes compress(base::ByteSpan bytes) {
    if (bytes.size() > LZ4_MAX_INPUT_SIZE) return {};
    const int size = static_cast<int>(bytes.size());
    base::Bytes block(bytes.size());
    // With room for only size - 1 bytes, LZ4 returns 0 if the block would save nothing, which
    // empties the result. A block that is used therefore has a difference of at least 1.
    block.resize(LZ4_compress_default(base::asText(bytes).data(), asChars(block), size, size - 1));
    return block;
}

[[noreturn]] void throwCorrupted(const std::string& reason) {
    throw base::FormatError("Pickle is corrupted: " + reason);
}

base::Bytes expand(base::ByteSpan block, std::int32_t difference) {
    if (difference < 0) throwCorrupted("The length difference is negative.");
    const std::int64_t length = std::ssize(block) + difference;
    // Checked before allocating: a payload of 100 bytes cannot claim more than 25500.
    if (length > maxExpansion * std::ssize(block) || length > INT32_MAX)
        throwCorrupted("The expanded length is too large for the payload.");
    base::Bytes bytes(length);
    const int decoded = LZ4_decompress_safe(base::asText(block).data(), asChars(bytes), static_cast<int>(block.size()),
                                            static_cast<int>(length));
    // LZ4 returns a negative number for a malformed block, which this catches along with a short
    // result.
    if (decoded != length)
        throw base::FormatError(base::format("Expected {0} bytes but {1} has been decoded", length, decoded));
    return bytes;
}

}  // namespace

base::Bytes pickle(base::ByteSpan bytes) {
    if (bytes.empty()) return {};
    const base::Bytes block = compress(bytes);
    const base::ByteSpan payload = block.empty() ? bytes : block;
    const std::size_t difference = bytes.size() - payload.size();
    const int sizeCode = sizeCodeOf(difference);

    base::Bytes pickled{std::byte(sizeCode << sizeCodeShift)};
    // Lowest byte first. If 1000 bytes shrink to 300, the difference 700 has size code 2, giving
    // 80 BC 02 and then the block.
    for (std::size_t i = 0; i < differenceSizes[sizeCode]; ++i) pickled.push_back(std::byte(difference >> 8 * i));
    base::append(pickled, payload);
    return pickled;
}

base::Bytes unpickle(base::ByteSpan pickled) {
    if (pickled.empty()) return {};
    const int flags = std::to_integer<int>(pickled.front());
    if (const int version = flags & versionMask)
        throw base::FormatError(base::format("Pickle version {0} is not supported", version));
    const std::size_t differenceSize = differenceSizes[flags >> sizeCodeShift];
    if (pickled.size() <= differenceSize) throwCorrupted("Source buffer is too small.");

    // The bytes not copied stay zero, so a difference of one or two bytes cannot come out
    // negative.
    std::array<std::byte, 4> differenceBytes{};
    std::ranges::copy(pickled.subspan(1, differenceSize), differenceBytes.begin());
    const auto difference = base::loadInt<std::int32_t>(differenceBytes);
    const base::ByteSpan payload = pickled.subspan(1 + differenceSize);
    return difference == 0 ? base::toBytes(payload) : expand(payload, difference);
}

}  // namespace Pb::Graph
