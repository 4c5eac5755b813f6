#include "common/files/gzip.h"

#include "common/files/zip_util.h"
#include "support/host_test.h"

namespace ovix::common {
namespace {

using support::hex;

TEST(Gzip, TheHeaderIsConstantAndTextsSurvive) {
    EXPECT_EQ(ZipUtil::Compress({}), hex("1f8b0800 64000000 00ff 0300 00000000 00000000"));
    for (const std::string& text : {std::string(), std::string("战斗动作层"), std::string(300'000, 'a')})
        EXPECT_TRUE(ZipUtil::DecompressString(ZipUtil::CompressString(text)) == text);
}

TEST(Gzip, MembersAreJoinedAndDamageIsRefused) {
    base::Bytes stream = ZipUtil::Compress(base::asBytes("hello"));
    for (std::size_t size = 0; size < stream.size(); ++size)
        EXPECT_THROW(ZipUtil::Decompress(std::span(stream).first(size)), base::Error) << "cut at " << size;

    base::append(stream, ZipUtil::Compress(base::asBytes(" world")));
    EXPECT_EQ(gunzip(stream), base::toBytes("hello world"));
    stream[12] ^= std::byte{1};
    EXPECT_THROW(gunzip(stream), base::FormatError);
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
    EXPECT_THROW(writer.Write(base::asBytes("ab"), 1, 2), base::OutOfRangeError);
    writer.Finish();
    EXPECT_THROW(writer.write(base::asBytes("a")), base::InvalidOperationError);
    writer.Close();
    EXPECT_FALSE(memory.canWrite());
    EXPECT_TRUE(gunzip(memory.bytes()) == base::toBytes(text));
}

TEST(Gzip, ClosingReportsAFailedFinishAndStillCloses) {
    const support::TempFolder folder;
    base::writeFile(folder / "a", "");
    base::FileStream readOnly(folder / "a");
    GZipOutputStreamWithOutTime writer(readOnly);
    EXPECT_THROW(writer.Close(), base::Error);
    EXPECT_FALSE(readOnly.canRead());
}

}  // namespace
}  // namespace ovix::common
