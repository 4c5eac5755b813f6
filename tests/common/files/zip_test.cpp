/*
 * Builds real archives in a temporary folder and checks how they are split, searched, unpacked and
 * refused. `archiveOf` makes an archive whose entries contain their own names, so the right
 * content is known from the name alone, and `declaring` falsifies the sizes in its headers. Tests
 * then read through a `ZipReader` or unpack with `ZipUtil`, and look at the disk afterwards to see
 * that nothing landed outside the target and that failed unpacking of a single file left the old
 * one in place.
 */
#include <random>

#include "common/files/zip_reader.h"
#include "common/files/zip_util.h"
#include "common/files/zip_writer.h"
#include "support/host_test.h"

namespace ovix::common {
namespace {

using testing::ElementsAre;

struct Zip : testing::Test {
    /// Each entry holds its own name.
    base::Bytes archiveOf(const std::vector<std::string>& names) {
        std::vector<ZipInput> inputs;
        for (const std::string& name : names) {
            // Numbered files on disk let entry names hold slashes, ".." or a thousand letters
            // without affecting where the source is written.
            inputs.push_back({name, folder / std::to_string(inputs.size())});
            base::writeFile(inputs.back().file, name);
        }
        writeZip(folder / "test.zip", inputs);
        return base::readFile(folder / "test.zip");
    }

    static ZipReader reader(base::Bytes bytes) { return ZipReader(std::make_unique<base::MemoryStream>(bytes)); }

    /// The archive of one entry, with the size that both of its headers give the content changed to `size`.
    static base::Bytes declaring(base::Bytes archive, std::uint32_t size) {
        const std::string_view text = base::asText(archive);
        // Offset 22 in the local header and 24 in the central one hold the uncompressed size. Both
        // are changed so that they agree, and a refusal must then come from comparing the size
        // with the content. The search stops at the first header, so this suits archives of one
        // entry.
        base::storeInt(std::span(archive).subspan(text.find("PK\x03\x04") + 22, 4), size);
        base::storeInt(std::span(archive).subspan(text.find("PK\x01\x02") + 24, 4), size);
        return archive;
    }

    support::TempFolder folder;
    // Lies one level down, so listing "out" also reveals files that land beside the target. It is
    // built from `folder` and must be declared after it.
    base::Path target = folder / "out/target";
};

TEST_F(Zip, InstallBundlesSplitByPackedSizeAndUnpackToTheSameTree) {
    std::vector<std::uint64_t> noise(11 * 1024 * 1024 / 8);
    // Random words hardly compress, so 11 MiB stay about 11 MiB when packed; the default seed
    // gives the same data on each run.
    std::generate_n(noise.data(), noise.size(), std::mt19937_64());
    const base::Path source = folder / "source";
    // The path contains the source folder a second time. Removing it wherever it occurs, instead
    // of just at the front, would shorten the entry name to "/3/c.u".
    const std::string repeatsTheFolder = "3" + source.string() + "/c.u";
    base::writeFile(source / "0/zeros.u", std::string(21 * 1024 * 1024, '\0'));
    base::writeFile(source / "1/a.u", std::as_bytes(std::span(noise)));
    base::writeFile(source / "2/b.u", std::as_bytes(std::span(noise)));
    base::writeFile(source / repeatsTheFolder, "small");
    base::writeFile(source / "notes.txt", "left out");

    // The 21 MiB of zeros pack to almost nothing, so the first bundle takes them along with both
    // 11 MiB noise files. By then it holds about 22 MiB, and the small file starts the second
    // bundle.
    ASSERT_EQ(ZipUtil::ZipInstallBundle(source, folder / "pack"), 2);
    const ZipReader second = reader(base::readFile(folder / "pack1.bundle"));
    EXPECT_EQ(second.entryCount(), 1u);
    EXPECT_EQ(second.entryName(0), "/" + repeatsTheFolder);

    for (const char* name : {"pack0.bundle", "pack1.bundle"})
        ZipUtil::Decompress(base::readFile(folder / name), target);
    EXPECT_THAT(base::listFiles(target), ElementsAre("0/zeros.u", "1/a.u", "2/b.u", repeatsTheFolder));
    EXPECT_TRUE(base::asText(base::readFile(target / "2/b.u")) == base::asText(std::as_bytes(std::span(noise))));
}

TEST_F(Zip, NoEntryLeavesTheTarget) {
    // Entries are unpacked in order: the folder is made, leading slashes are dropped so that the
    // second lands in target/a, and the third throws. What came before it stays, but not even the
    // folder "c" is created for the refused name.
    EXPECT_THROW(ZipUtil::Decompress(archiveOf({"empty/", "//a/b.txt", "c/../../x"}), target), base::ArgumentError);
    EXPECT_THAT(base::listFiles(folder / "out"), ElementsAre("target/a/b.txt"));
    EXPECT_TRUE(base::isFolder(target / "empty"));
    EXPECT_FALSE(base::isFolder(target / "c"));
}

TEST_F(Zip, OneFileSurvivesAndABadArchiveLeavesItsTargetAlone) {
    base::writeFile(folder / "in", std::string(5000, 'c'));
    ZipUtil::ZipOneFile(folder / "in", folder / "one.zip");
    const base::Bytes archive = base::readFile(folder / "one.zip");
    // The entry gets a fixed name, whatever the source file is called.
    EXPECT_EQ(reader(archive).entryName(0), "data.bytes");
    base::writeFile(folder / "out/back", "old content");
    ZipUtil::DecompressOneFile(archive, folder / "out/back");
    EXPECT_EQ(base::readTextFile(folder / "out/back"), std::string(5000, 'c'));

    base::writeFile(folder / "out/back", "old content");
    // An end record alone, its signature followed by 18 zero bytes, is a well-formed archive
    // without entries, and there is nothing to unpack from it.
    const base::Bytes noEntries = support::hex("504b0506" + std::string(36, '0'));
    base::Bytes badCrc = archive;
    // Offset 16 in the central header holds the checksum; one flipped bit makes it disagree with
    // the content.
    badCrc[base::asText(archive).find("PK\x01\x02") + 16] ^= std::byte{1};
    for (const base::Bytes& bad : {base::Bytes(), noEntries, base::Bytes(archive.begin(), archive.begin() + 40), badCrc,
                                   declaring(archive, 4999), declaring(archive, 5001)}) {
        EXPECT_THROW(ZipUtil::DecompressOneFile(bad, folder / "out/back"), base::FormatError);
        // A wrong checksum shows up only once the content has been unpacked, so the target may not
        // be touched before that check is done.
        EXPECT_EQ(base::readTextFile(folder / "out/back"), "old content");
        EXPECT_THAT(base::listFiles(folder / "out"), ElementsAre("back")) << "no draft stays beside it";
    }
    EXPECT_THROW(ZipUtil::ZipOneFile(folder / "missing", folder / "one.zip"), base::FileNotFoundError);
}

TEST_F(Zip, AWholeReadKeepsToItsLimitAndAnEntryMustHoldWhatItDeclares) {
    const base::Bytes archive = archiveOf({std::string(1000, 'x')});
    // The limit is inclusive: 1000 bytes pass a limit of 1000 and fail one of 999.
    EXPECT_EQ(reader(archive).read(0, 1000).size(), 1000u);
    EXPECT_THROW(reader(archive).read(0, 999), base::FormatError);
    // A declared size far beyond the limit is refused before anything is allocated.
    EXPECT_THROW(reader(declaring(archive, 0xFFFF'FFFF)).read(0, 1 << 20), base::FormatError);
    // The entry really holds 1000 bytes. Declaring fewer must fail as surely as declaring more,
    // both in a whole read and through the stream, and the limit of 1 MiB is too wide to be the
    // cause.
    for (const std::uint32_t size : {0u, 999u, 1001u, 5000u}) {
        EXPECT_THROW(reader(declaring(archive, size)).read(0, 1 << 20), base::FormatError) << size;
        EXPECT_THROW(reader(declaring(archive, size)).open(0)->readToEnd(), base::FormatError) << size;
    }
}

TEST_F(Zip, UnpackingNeverWritesThroughALinkInsideTheTarget) {
    const base::Path outside = folder / "outside";
    base::writeFile(outside / "kept.txt", "kept");
    std::filesystem::create_directories(target / "safe");
    std::filesystem::create_directory_symlink(outside, target / "away");
    std::filesystem::create_directory_symlink(target / "safe", target / "near");
    std::filesystem::create_symlink(outside / "kept.txt", target / "file.txt");
    // The names cover a file below a linked folder, a new folder below it, a link that stays
    // inside the target, a link in place of the file itself, and an existing file reached through
    // a link. Even "near" is refused, although it leads back into the target.
    for (const std::string name : {"away/x.txt", "away/new/x.txt", "near/x.txt", "file.txt", "away/kept.txt"}) {
        EXPECT_THROW(ZipUtil::Decompress(archiveOf({name}), target), base::ArgumentError) << name;
        EXPECT_THAT(base::listFiles(outside), ElementsAre("kept.txt")) << name;
        EXPECT_EQ(base::readTextFile(outside / "kept.txt"), "kept") << name;
        EXPECT_THAT(base::listFiles(target / "safe"), testing::IsEmpty()) << name;
    }
    // The same folder reached by its real path is accepted, so it is the link that causes the
    // refusals.
    ZipUtil::Decompress(archiveOf({"safe/x.txt"}), target);
    EXPECT_EQ(base::readTextFile(target / "safe/x.txt"), "safe/x.txt");

    // A file already there is replaced, never written into, so one that shares its content with a file outside
    // leaves that file as it was.
    std::filesystem::create_hard_link(outside / "kept.txt", target / "hard.txt");
    std::filesystem::create_hard_link(outside / "kept.txt", target / "one.bin");
    ZipUtil::Decompress(archiveOf({"hard.txt"}), target);
    ZipUtil::DecompressOneFile(archiveOf({"one"}), target / "one.bin");
    EXPECT_EQ(base::readTextFile(target / "hard.txt"), "hard.txt");
    EXPECT_EQ(base::readTextFile(target / "one.bin"), "one");
    EXPECT_EQ(base::readTextFile(outside / "kept.txt"), "kept");
}

TEST_F(Zip, EntriesAreFoundByNameAndOutliveTheReader) {
    std::unique_ptr<base::Stream> first, second;
    {
        const ZipReader archive = reader(archiveOf({"UI/Main", "ui/main"}));
        EXPECT_EQ(archive.find("Ui/Main"), std::nullopt);
        // Without an exact match the first entry that differs just in case is taken, here 0. An
        // exact match wins over an earlier loose one, which is why "ui/main" gives 1.
        EXPECT_EQ(archive.find("Ui/Main", ZipReader::Match::IgnoringCase), 0u);
        EXPECT_EQ(archive.find("ui/main", ZipReader::Match::IgnoringCase), 1u);
        EXPECT_THROW(archive.open(2), base::OutOfRangeError);
        first = archive.open(0);
        second = archive.open(1);
    }
    // The reader is gone by now and the streams are read in reverse order, so each must keep the
    // archive's bytes alive and hold its own position.
    EXPECT_EQ(second->readToEnd(), base::toBytes("ui/main"));
    EXPECT_EQ(first->readToEnd(), base::toBytes("UI/Main"));
}

TEST_F(Zip, ADamagedByteNeverYieldsWrongContent) {
    const base::Bytes archive = archiveOf({"some entry"});
    for (std::size_t at = 0; at < archive.size(); ++at) {
        base::Bytes damaged = archive;
        // One bit is flipped at each position in turn. Some bytes, such as the time stamp, do not
        // bear on the content, so a correct read is accepted as well as an error. An exception of
        // another kind would fail the test.
        damaged[at] ^= std::byte{4};
        try {
            base::Bytes content(10);
            reader(damaged).open(0)->readExactly(content);
            EXPECT_EQ(base::asText(content), "some entry") << "damage at " << at;
        } catch (const base::Error&) {
            // Refusing is right too.
        }
    }
}

}  // namespace
}  // namespace ovix::common
