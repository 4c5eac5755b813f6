#include "resource/manifest/chunked_stream.h"

#include <random>

#include "resource/manifest/data_checker.h"
#include "support/host_test.h"

namespace ovix::resource {
namespace {

base::Bytes countingBytes(std::size_t count) {
    base::Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = std::byte(i % 251);
    return bytes;
}

const ChunkCipher::Key key = ChunkCipher::Key::derive("12345678901", "a.pkg");

base::Bytes encrypt(base::ByteSpan plain, int chunkSize) {
    ChunkCipher cipher(key, ChunkCipher::Direction::Encrypt);
    base::MemoryStream stored;
    ChunkedStream::Encrypt(cipher, chunkSize, plain, stored);
    return stored.take();
}

std::unique_ptr<ChunkedStream> reader(base::Bytes stored, std::int64_t rsize, int chunkSize = 512) {
    return std::make_unique<ChunkedStream>(key, std::make_shared<base::MemoryStream>(std::move(stored)), rsize,
                                           chunkSize, false);
}

TEST(ChunkedStream, StoresTheKnownLayout) {
    EXPECT_EQ(base::toHex(key.key), "318344f3456e60949547298f9f7e2467");
    EXPECT_EQ(base::toHex(key.iv), "d09e4b642fe5239b61aa60045047b140");

    const base::Bytes stored = encrypt(countingBytes(1300), 512);
    ASSERT_EQ(stored.size(), 1312u);
    EXPECT_EQ(base::toHex(std::span(stored).first(16)), "5bba89307aff66526fffc2823f197325");
    EXPECT_EQ(Crc16::toHex(Crc16::ComputeChecksum(stored)), "c231");
}

TEST(ChunkedStream, ChunkSizesAreMultiplesOf512) {
    for (const auto& [given, used] :
         {std::pair{0, 512}, {511, 512}, {512, 512}, {1000, 512}, {4096, 4096}, {5000, 4608}, {-3, 512}})
        EXPECT_EQ(ChunkedStream::GetChunkSize(given), used) << given;
}

TEST(ChunkedStream, RandomReadsGiveThePlainBytes) {
    // Ten chunks, the last one short, so that reads cover runs of whole chunks as well as pieces of one.
    const base::Bytes plain = countingBytes(5000);
    const auto stream = reader(encrypt(plain, 512), 5000);
    EXPECT_EQ(stream->readToEnd(), plain);

    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const std::int64_t start = random() % 5001;
        const std::size_t count = random() % 5200;
        stream->seek(start);
        base::Bytes got(count);
        got.resize(stream->fill(got));
        const auto end = std::min<std::size_t>(plain.size(), start + count);
        ASSERT_EQ(got, base::Bytes(plain.begin() + start, plain.begin() + end)) << start << " " << count;
        ASSERT_EQ(stream->position(), static_cast<std::int64_t>(end));
    }
}

TEST(ChunkedStream, ATruncatedFileGivesNoStaleBytes) {
    const base::Bytes plain = countingBytes(1300);
    const auto whole = reader(encrypt(plain, 512), 1300);
    base::Bytes first(600);
    whole->readExactly(first);  // leaves the second chunk in the buffer

    for (const std::size_t cut : {0u, 100u, 512u, 700u, 1030u, 1100u}) {
        base::Bytes stored = encrypt(plain, 512);
        stored.resize(cut);
        const auto stream = reader(stored, 1300);
        stream->seek(0);
        const base::Bytes got = stream->readToEnd();
        // Whole blocks that survived are plain bytes; nothing beyond them appears.
        EXPECT_LE(got.size(), cut / 16 * 16) << cut;
        EXPECT_EQ(got, base::Bytes(plain.begin(), plain.begin() + got.size())) << cut;
    }
}

TEST(ChunkedStream, PositionsStayWithinTheContent) {
    auto stream = reader(encrypt(countingBytes(100), 512), 100);
    EXPECT_EQ(stream->seek(-10, base::SeekOrigin::End), 90);
    EXPECT_EQ(stream->seek(0, base::SeekOrigin::End), 100);
    std::array<std::byte, 4> buffer;
    EXPECT_EQ(stream->read(buffer), 0u);
    EXPECT_THROW(stream->setPosition(101), base::OutOfRangeError);
    EXPECT_THROW(stream->seek(-1), base::OutOfRangeError);
    EXPECT_THROW(stream->write(buffer), base::NotSupportedError);

    auto empty = reader({}, 0);
    EXPECT_EQ(empty->read(buffer), 0u);

    stream->close();
    EXPECT_FALSE(stream->canRead());
    EXPECT_FALSE(stream->canSeek());
}

TEST(ChunkedStream, NeedsASeekableInnerStream) {
    struct ForwardOnly : base::Stream {
        bool canRead() const override { return true; }
    };
    EXPECT_THROW(ChunkedStream(key, std::make_shared<ForwardOnly>(), 0, 512, false), base::ArgumentError);
}

TEST(Crc16, GivesTheStandardCheckValue) {
    EXPECT_EQ(Crc16::toHex(Crc16::ComputeChecksum(base::asBytes("123456789"))), "bb3d");
    Crc16 crc;
    EXPECT_EQ(crc.hex(), "0000");
    base::MemoryStream stream(base::toBytes(std::string(1000, 'x') + "123456789"));
    crc.ComputeHashFull(stream);
    Crc16 pieces;
    pieces.Update(base::asBytes(std::string(1000, 'x')));
    pieces.Update(base::asBytes("123456789"));
    EXPECT_EQ(crc.hex(), pieces.hex());

    MD5Hash md5;
    md5.Update(base::asBytes("ignored"));
    EXPECT_EQ(md5.hex(), "");
    base::MemoryStream digits(base::toBytes("123456789"));
    md5.ComputeHashFull(digits);
    EXPECT_EQ(md5.hex(), "25f9e794323b453885f5181f1b624d0b");
}

}  // namespace
}  // namespace ovix::resource
