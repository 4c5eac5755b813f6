#include "resource/manifest/manifest_files.h"

#include "support/host_test.h"
#include "support/resource/bundle_content.h"

namespace ovix::resource {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::Pointee;

struct ManifestFiles : support::HostTest {
    base::Path root = scratchFolder();
    support::BundleContent content;
};

TEST_F(ManifestFiles, ASideFileMakesAFileValid) {
    const base::Path file = root / "a.bin";
    base::Path meta = file;
    meta += ".meta";
    struct Case {
        const char* written;  // the side file, or null for none
        const char* checksum;
        int size;
        bool valid;
        bool metaKept;
    };
    for (const Case& c : {Case{R"({"checksum":"abcd","size":10})", "abcd", 10, true, true},
                          {R"({"checksum":"abcd","size":10})", "abcd", 0, true, true},
                          {R"({"checksum":"abcd","size":10})", "abcd", 11, false, false},
                          {R"({"checksum":"ffff","size":10})", "abcd", 10, false, false},
                          {"not json", "abcd", 10, false, false},
                          {nullptr, "abcd", 10, false, false}}) {
        base::writeFile(file, "0123456789");
        std::filesystem::remove(meta);
        if (c.written) base::writeFile(meta, c.written);
        EXPECT_EQ(Helpers::IsFileValid(file, c.checksum, c.size), c.valid) << (c.written ? c.written : "none");
        EXPECT_EQ(base::isFile(meta), c.metaKept) << (c.written ? c.written : "none");
        EXPECT_TRUE(base::isFile(file));
    }

    std::filesystem::remove(file);
    base::writeFile(meta, R"({"checksum":"abcd","size":10})");
    EXPECT_FALSE(Helpers::IsFileValid(file, "abcd", 10));
    EXPECT_TRUE(base::isFile(meta)) << "nothing is deleted while the data file is missing";
}

TEST_F(ManifestFiles, SideFilesAreCompactWithTheChecksumFirst) {
    Helpers::WriteMetadata(root / "x", "00ff", 12);
    EXPECT_EQ(base::readTextFile(root / "x.meta"), R"({"checksum":"00ff","size":12})");
}

TEST_F(ManifestFiles, ReadsTheManifestOnlyWhenItMatchesItsEntry) {
    content.add("a.ab", base::toBytes("first bundle"));
    content.manifest().bundles.push_back(nullptr);
    content.add("b.zip", base::toBytes("second"), false, Manifest::BundleType::ZipArchive)->dependencies = {"a.ab"};
    content.write(root);
    const ManifestEntry entry = content.manifestEntry();
    const base::Path path = root / "manifest.pkg";

    const auto manifest = Helpers::ParseManifestFile(path, entry, content.password());
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->build, 7);
    EXPECT_THAT(manifest->bundles,
                ElementsAre(Pointee(Field(&Manifest::BundleInfo::name, "a.ab")),
                            Pointee(Field(&Manifest::BundleInfo::dependencies, ElementsAre("a.ab")))));

    ManifestEntry otherChecksum = entry;
    otherChecksum.checksum = "0000";
    EXPECT_FALSE(Helpers::ParseManifestFile(path, otherChecksum, content.password()));
    ManifestEntry otherSize = entry;
    otherSize.size += 16;
    EXPECT_FALSE(Helpers::ParseManifestFile(path, otherSize, content.password()));
    EXPECT_FALSE(Helpers::ParseManifestFile(root / "missing.pkg", entry, content.password()));
    EXPECT_ANY_THROW(Helpers::ParseManifestFile(path, entry, "wrong password"));
}

TEST_F(ManifestFiles, ThePlainSizeOfTheEntryIsTrustedOnlyAsFarAsTheStoredFile) {
    content.add("a.ab", base::toBytes("first bundle"));
    content.write(root);
    const ManifestEntry entry = content.manifestEntry();
    const auto parse = [&](int rsize) {
        ManifestEntry claimed = entry;
        claimed.rsize = rsize;
        return Helpers::ParseManifestStream(std::make_shared<base::FileStream>(root / "manifest.pkg"), claimed,
                                            content.password());
    };
    EXPECT_EQ(parse(entry.rsize).bundles.size(), 1u);
    // Past the end, the read stops at the stored file's end, and the zero padding that follows the compressed text
    // there is no gzip member.
    ASSERT_GT(entry.size, entry.rsize);
    for (const int rsize : {0, entry.rsize - 1, -1, entry.rsize + 1, entry.size, std::numeric_limits<int>::max()})
        EXPECT_THROW(parse(rsize), base::FormatError) << rsize;
}

TEST_F(ManifestFiles, ATextThatWouldExpandPastItsLimitIsADamagedManifest) {
    // Members of blanks, which JSON allows anywhere: a few hundred kilobytes that expand past the limit.
    const std::size_t piece = 1 << 20;
    base::Bytes gzip = support::detail::gzip(R"({"tag": "big",)" + std::string(piece, ' '));
    const base::Bytes blanks = support::detail::gzip(std::string(piece, ' '));
    for (std::size_t made = piece; made <= Helpers::ManifestTextLimit; made += piece) base::append(gzip, blanks);
    base::append(gzip, support::detail::gzip(R"("build": 3})"));
    const std::string name(Manifest::ManifestFileName);
    const base::Bytes stored = support::detail::encrypt(content.password(), name, gzip, 512);
    ASSERT_LT(stored.size(), 1u << 20);
    const ManifestEntry entry{.name = name,
                              .size = static_cast<int>(stored.size()),
                              .rsize = static_cast<int>(gzip.size()),
                              .checksum = support::crc16(stored),
                              .chunkSize = 512};
    EXPECT_THROW(Helpers::ParseManifestStream(std::make_shared<base::MemoryStream>(stored), entry, content.password()),
                 base::FormatError);
}

TEST_F(ManifestFiles, BundleStreamsDecryptOnlyEncryptedBundles) {
    const BundleInfoPtr secret = content.add("s.ab", base::toBytes("secret content"));
    const BundleInfoPtr plain = content.add("p.ab", base::toBytes("plain content"), false);
    content.write(root);
    for (const auto& info : {secret, plain}) {
        EXPECT_FALSE(Helpers::GetBundleStream(root / info->name, *info)) << "no side file yet";
        Helpers::WriteMetadata(root / info->name, info->checksum, info->size);
        const auto stream = Helpers::GetBundleStream(root / info->name, *info);
        ASSERT_TRUE(stream);
        const auto read = Helpers::GetDecryptStream(stream, *info, content.password(), 512);
        EXPECT_EQ(read == stream, !info->encrypted);
        EXPECT_EQ(base::asText(read->readToEnd()), info == secret ? "secret content" : "plain content");
    }
}

TEST_F(ManifestFiles, CollectsTheBundlesThatAreMissing) {
    const BundleInfoPtr startup = content.add("start.ab", base::toBytes("s"));
    startup->load = Manifest::BundleLoad::Startup;
    const BundleInfoPtr mixed = content.add("mixed.ab", base::toBytes("m"));
    mixed->load = Manifest::BundleLoad{3};
    const BundleInfoPtr present = content.add("present.ab", base::toBytes("p"));
    present->load = Manifest::BundleLoad::Startup;
    content.add("../escape.ab", base::toBytes("e"))->load = Manifest::BundleLoad::Startup;
    content.write(root / "server");
    base::writeFile(root / "present.ab", content.stored("present.ab"));
    Helpers::WriteMetadata(root / "present.ab", present->checksum, present->size);

    EXPECT_FALSE(mixed->startup());
    EXPECT_THAT(Helpers::CollectStartupBundles(content.manifest(), root),
                ElementsAre(startup, content.manifest().bundles.back()));
    EXPECT_FALSE(Helpers::LocalPath(root, "../escape.ab"));
    EXPECT_FALSE(Helpers::LocalPath(root, "/etc/passwd"));
    EXPECT_EQ(Helpers::LocalPath(root, "sub/in.ab"), root / "sub/in.ab");
}

TEST(ManifestEntries, CompareChecksumsAndSizesButNotNames) {
    const ManifestEntry a{.name = "a", .size = 10, .rsize = 20, .checksum = "abcd", .chunkSize = 512};
    ManifestEntry b = a;
    b.name = "b";
    EXPECT_TRUE(Helpers::IsManifestEntryEquals(&a, &b));
    b.chunkSize = 1024;
    EXPECT_FALSE(Helpers::IsManifestEntryEquals(&a, &b));
    EXPECT_TRUE(Helpers::IsFileEntryEquals(&a, &b));
    b.rsize = 21;
    EXPECT_FALSE(Helpers::IsFileEntryEquals(&a, &b));
    EXPECT_FALSE(Helpers::IsFileEntryEquals(&a, static_cast<const ManifestEntry*>(nullptr)));
}

}  // namespace
}  // namespace ovix::resource
