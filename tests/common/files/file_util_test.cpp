/*
 * Checks file helpers against a small tree that the fixture's constructor writes anew for each
 * test. Two styles of failure are pinned down: the reading, writing, copying and deleting of
 * single items log an error or stay silent, while copying a folder, hashing a file and parsing hex
 * throw.
 */
#include "common/files/file_util.h"

#include "support/host_test.h"

namespace ovix::common {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::StartsWith;

struct FileUtil : support::HostTest {
    FileUtil() {
        for (const char* name : {"a.json", "sub/a.txt", "only/b.meta"}) CFileUtil::WriteAllText(root / name, "abc");
    }

    base::Path root = scratchFolder() / "root";
};

TEST_F(FileUtil, FailuresAreLoggedAndNotThrown) {
    // Braces in a path must not be taken for placeholders when the message is formatted.
    EXPECT_FALSE(CFileUtil::ReadAllBytes(root / "{missing}"));
    EXPECT_FALSE(CFileUtil::ReadAllText(root / "missing"));
    CFileUtil::WriteAllText(root / "a.json/below", "x");
    CFileUtil::copyFile(root / "missing", root / "copy");
    CFileUtil::DeleteFile(root / "sub");
    CFileUtil::DeleteFolder(root / "a.json");
    CFileUtil::DeleteFolder(root / "only");
    // The last call succeeds and the six before it fail, yet four errors are expected, so two
    // failures pass without a message.
    EXPECT_THAT(errors(), ElementsAre(StartsWith("Fails to read "), StartsWith("读取文件失败："), _, _));
    EXPECT_THAT(base::listFiles(root), ElementsAre("a.json", "sub/a.txt"));
}

TEST_F(FileUtil, CopyingAFolderSkipsExclusionsAndOverwritesOnlyWhenAsked) {
    const base::Path copy = scratchFolder() / "copy";
    CFileUtil::CopyFolder(root, copy, false, {".meta"});
    EXPECT_THAT(base::listFiles(copy), ElementsAre("a.json", "sub/a.txt"));
    // A folder holding nothing but excluded files is not created.
    EXPECT_FALSE(CFileUtil::IsFolderExist(copy / "only"));

    CFileUtil::WriteAllText(root / "a.json", "new");
    EXPECT_THROW(CFileUtil::CopyFolder(root, copy), base::IoError);
    CFileUtil::CopyFolder(root, copy, true);
    EXPECT_EQ(CFileUtil::ReadAllText(copy / "a.json"), "new");
}

TEST_F(FileUtil, SearchesVisitSubfoldersFirstAndIgnoreExtensions) {
    std::vector<base::Path> seen;
    CFileUtil::searchFolder(
        root, [&](const std::string& file) { seen.push_back(file); }, true);
    EXPECT_THAT(seen, ElementsAre(root / "only/b.meta", root / "sub/a.txt", root / "a.json"));

    std::string found;
    // The extension is ignored and subfolders come first, so "a.png" finds sub/a.txt before
    // a.json.
    EXPECT_TRUE(CFileUtil::IsInFolder("a.png", root, found, true));
    EXPECT_EQ(found, root / "sub/a.txt");
    EXPECT_FALSE(CFileUtil::IsInFolder("b", root, found, false));
    // A failed search clears the result of the one before.
    EXPECT_EQ(found, "");
}

TEST_F(FileUtil, DigestsAndHexTexts) {
    EXPECT_EQ(CFileUtil::GetMD5HashFromFile(root / "a.json"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_THAT([&] { CFileUtil::GetMD5HashFromFile(root / "missing"); },
                testing::ThrowsMessage<base::Error>(StartsWith("GetMD5HashFromFile() fail,error:")));
    // Blanks are skipped, so "f F" forms one byte; the output puts a space after each byte, the
    // last included.
    EXPECT_EQ(CFileUtil::ByteArrayToHexString(CFileUtil::HexStringToByteArray("0a f F")), "0A FF ");
    // Three digits cannot form whole bytes.
    EXPECT_THROW(CFileUtil::HexStringToByteArray("0a f"), base::FormatError);
}

}  // namespace
}  // namespace ovix::common
