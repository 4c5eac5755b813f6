/*
 * Checks gzip output byte for byte and as round trips, then feeds the decompressor damaged, joined
 * and oversized input. A stream may hold several members whose contents are joined, and the limit
 * passed to `gunzip` covers their sum. The last two tests drive the writing stream directly:
 * levels and writes come before `Finish`, and `Close` also closes the stream beneath.
 */
#include "common/files/gzip.h"

#include "common/files/zip_util.h"
#include "support/host_test.h"

namespace ovix::common {
namespace {

using support::hex;

TEST(Gzip, TheHeaderIsConstantAndTextsSurvive) {
    // Exact bytes show that nothing in the output varies between runs; empty content still makes a
    // full 20-byte member.
    EXPECT_EQ(ZipUtil::Compress({}), hex("1f8b0800 64000000 00ff 0300 00000000 00000000"));
    for (const std::string& text : {std::string(), std::string("战斗动作层"), std::string(300'000, 'a')})
        EXPECT_TRUE(ZipUtil::DecompressString(ZipUtil::CompressString(text)) == text);
}

constexpr std::size_t noLimit = std::numeric_limits<std::size_t>::max();

TEST(Gzip, MembersAreJoinedAndDamageIsRefused) {
    base::Bytes stream = ZipUtil::Compress(base::asBytes("hello"));
    // Cuts at each length short of the whole, from zero bytes up to one byte missing.
    for (std::size_t size = 0; size < stream.size(); ++size)
        EXPECT_THROW(ZipUtil::Decompress(std::span(stream).first(size)), base::Error) << "cut at " << size;

    base::append(stream, ZipUtil::Compress(base::asBytes(" world")));
    EXPECT_EQ(gunzip(stream, noLimit), base::toBytes("hello world"));
    // Byte 12 lies within the first member's compressed data, past its ten-byte header.
    stream[12] ^= std::byte{1};
    EXPECT_THROW(gunzip(stream, noLimit), base::FormatError);
}

TEST(Gzip, OnlyAnotherWholeMemberMayFollowAMember) {
    const base::Bytes member = ZipUtil::Compress(base::asBytes("hello"));
    base::Bytes badMagic = ZipUtil::Compress(base::asBytes(" world"));
    badMagic[1] = std::byte{0x8C};
    // Zero padding, a lone first magic byte and a member short of one byte are refused as firmly
    // as plain junk.
    for (const base::Bytes& after : {base::toBytes("junk"), base::Bytes(8), base::Bytes{std::byte{0x1F}}, badMagic,
                                     base::Bytes(member.begin(), member.end() - 1)}) {
        base::Bytes stream = member;
        base::append(stream, after);
        EXPECT_THROW(gunzip(stream, noLimit), base::FormatError) << base::toHex(after);
        EXPECT_THROW(ZipUtil::Decompress(stream), base::Error) << base::toHex(after);
    }
}

TEST(Gzip, ContentMayNotPassTheLimit) {
    const base::Bytes member = ZipUtil::Compress(base::Bytes(100'000));
    base::Bytes twice = member;
    base::append(twice, member);
    EXPECT_EQ(gunzip(member, 100'000).size(), 100'000u);
    EXPECT_EQ(gunzip(twice, 200'000).size(), 200'000u);
    // The first two limits are passed within the first member, the last one by the final byte of
    // the second.
    for (const std::size_t limit : {std::size_t{0}, std::size_t{1000}, std::size_t{199'999}})
        EXPECT_THROW(gunzip(twice, limit), base::FormatError) << limit;
    // A limit of zero still admits empty content.
    EXPECT_EQ(gunzip(ZipUtil::Compress({}), 0), base::Bytes());
}

TEST(Gzip, TheLevelMayChangeMidwayAndNothingFollowsTheEnd) {
    std::string text;
    for (int i = 0; i < 20'000; ++i) text += std::to_string(i * 7919);
    base::MemoryStream memory;
    GZipOutputStreamWithOutTime writer(memory, 16);
    for (const int level : {0, 10}) EXPECT_THROW(writer.SetLevel(level), base::OutOfRangeError);
    writer.SetLevel(1);
    writer.Write(base::asBytes(text), 0, 50'000);
    writer.SetLevel(9);
    writer.write(base::asBytes(text).subspan(50'000));
    // Offset 1 plus count 2 reaches past the two bytes given.
    EXPECT_THROW(writer.Write(base::asBytes("ab"), 1, 2), base::OutOfRangeError);
    writer.Finish();
    EXPECT_THROW(writer.write(base::asBytes("a")), base::InvalidOperationError);
    writer.Close();
    EXPECT_FALSE(memory.canWrite());
    EXPECT_TRUE(gunzip(memory.bytes(), noLimit) == base::toBytes(text));
}

TEST(Gzip, ClosingReportsAFailedFinishAndStillCloses) {
    const support::TempFolder folder;
    base::writeFile(folder / "a", "");
    base::FileStream readOnly(folder / "a");
    GZipOutputStreamWithOutTime writer(readOnly);
    // Closing must finish the member first, and that write fails on a stream opened for reading.
    // The error is reported, yet the stream beneath is closed all the same.
    EXPECT_THROW(writer.Close(), base::Error);
    EXPECT_FALSE(readOnly.canRead());
}

}  // namespace
}  // namespace ovix::common
