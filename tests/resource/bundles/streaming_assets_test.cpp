#include "resource/bundles/streaming_assets.h"

#include "base/json.h"
#include "host/app/application.h"
#include "resource/bundles/android_file_stream.h"
#include "resource/bundles/streaming_file_copy.h"
#include "resource/core/job_scheduler.h"
#include "resource/manifest/manifest_files.h"
#include "support/host_test.h"
#include "support/resource/bundle_content.h"

namespace ovix::resource {
namespace {

using testing::ElementsAre;

struct StreamingAssets : support::HostTest {
    StreamingAssets() { JobScheduler::Initialize(); }

    base::Path packages() const { return streamingFolder() / "packages"; }

    std::shared_ptr<StreamingAssetsLoader> loadedLoader() {
        auto loader = std::make_shared<StreamingAssetsLoader>();
        bool called = false;
        loader->LoadEmbeddedManifest([&](const auto& done) { called = done == loader; });
        EXPECT_TRUE(runUntil([&] { return called; }));
        return loader;
    }

    static Manifest::BundleInfo info(std::string name, int size, std::string checksum) {
        Manifest::BundleInfo bundle;
        bundle.name = std::move(name);
        bundle.size = size;
        bundle.checksum = std::move(checksum);
        return bundle;
    }
};

TEST_F(StreamingAssets, OnlyTheFirstEntryOfANameCounts) {
    base::writeFile(packages() / "a.ab", "0123456789");
    base::writeFile(
        packages() / "streamingassets-manifest.json",
        R"({"bundles":[{"name":"a.ab","size":10,"checksum":"abcd"},{"name":"a.ab","size":11,"checksum":"ffff"}]})");
    const auto loader = loadedLoader();
    EXPECT_EQ(loader->getBundles().size(), 2u);
    EXPECT_TRUE(loader->Contains(info("a.ab", 10, "abcd")));
    EXPECT_FALSE(loader->Contains(info("a.ab", 11, "ffff")));
    EXPECT_FALSE(loader->Contains(info("a.ab", 10, "ffff")));
    EXPECT_FALSE(loader->Contains(info("b.ab", 10, "abcd")));

    std::shared_ptr<base::Stream> stream;
    bool called = false;
    loader->LoadStreamSyned(info("a.ab", 11, "ffff"), EAssetHints::None, [&](auto given) {
        called = true;
        stream = std::move(given);
    });
    EXPECT_TRUE(called);
    EXPECT_FALSE(stream);
    loader->LoadStreamSyned(info("a.ab", 10, "abcd"), EAssetHints::None,
                            [&](auto given) { stream = std::move(given); });
    ASSERT_TRUE(stream);
    EXPECT_EQ(base::asText(stream->readToEnd()), "0123456789");

    // Through the web request, into memory; one that is not embedded answers in the same step.
    std::optional<std::string> read;
    JobScheduler::DispatchRoutine(
        loader->LoadStream(std::make_shared<Manifest::BundleInfo>(info("a.ab", 10, "abcd")), EAssetHints::None,
                           [&](auto given) { read = given ? std::string(base::asText(given->readToEnd())) : "none"; }));
    ASSERT_TRUE(runUntil([&] { return read.has_value(); }));
    EXPECT_EQ(read, "0123456789");
    read.reset();
    JobScheduler::DispatchRoutine(loader->LoadStream(std::make_shared<Manifest::BundleInfo>(info("b.ab", 1, "x")),
                                                     EAssetHints::None,
                                                     [&](auto given) { read = given ? "some" : "none"; }));
    EXPECT_EQ(read, "none");
}

TEST_F(StreamingAssets, AMissingListLeavesNothingEmbedded) {
    const auto loader = loadedLoader();
    EXPECT_TRUE(loader->getBundles().empty());
    EXPECT_THAT(warnings(), testing::Contains(testing::StartsWith("StreamingAssetsLoader open failed")));
}

TEST_F(StreamingAssets, PackagedFilesReadInPlaceAndSeekAsTheyCount) {
    base::writeFile(packages() / "f.bin", "abcdefghij");
    AndroidFileStream stream("packages/f.bin", 2);
    ASSERT_TRUE(stream.isOpen());
    EXPECT_EQ(stream.length(), 10);
    std::array<std::byte, 6> buffer{};
    EXPECT_EQ(stream.read(std::span(buffer).subspan(2, 3)), 3u);
    EXPECT_EQ(base::asText(std::span(buffer).subspan(2, 3)), "abc");
    EXPECT_EQ(stream.position(), 3);
    EXPECT_EQ(stream.read(std::span(buffer).first(2)), 2u);
    EXPECT_EQ(base::asText(std::span(buffer).first(2)), "de") << "an offset into the buffer skips nothing in the file";
    EXPECT_EQ(stream.seek(-4, base::SeekOrigin::End), 6);
    EXPECT_EQ(stream.position(), 6);
    EXPECT_EQ(base::asText(stream.readToEnd()), "ghij");
    EXPECT_THROW(stream.setPosition(0), base::NotSupportedError);
    EXPECT_THROW(stream.write(buffer), base::NotSupportedError);
    stream.close();
    stream.close();
    EXPECT_FALSE(stream.isOpen());
    EXPECT_EQ(stream.read(buffer), 0u);

    AndroidFileStream missing("packages/none.bin", 2);
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(missing.length(), 0);
    base::writeFile(scratchFolder() / "outside.bin", "secret");
    EXPECT_EQ(host::as_createFile("../../scratch/outside.bin", 0), 0u);
}

TEST_F(StreamingAssets, WholeFileReads) {
    base::writeFile(streamingFolder() / "t.txt", "text");
    EXPECT_EQ(AndroidFileLoader::loadFile("t.txt"), base::toBytes("text"));
    EXPECT_EQ(AndroidFileLoader::loadFile("none.txt"), std::nullopt);
    EXPECT_EQ(AndroidAssetLoad::LoadTextFile("t.txt"), "text");
    EXPECT_EQ(AndroidAssetLoad::LoadTextFile("none.txt"), "Error bytes=null");
    EXPECT_FALSE(AndroidAssetLoad::LoadAssetBundle("t.txt"));
}

TEST_F(StreamingAssets, PathFormsAndTheEmbeddedManifest) {
    EXPECT_EQ(Helpers::EnsureSperator(""), "");
    EXPECT_EQ(Helpers::EnsureSperator("a"), "/a/");
    EXPECT_EQ(Helpers::EnsureSperator("/a/"), "/a/");
    EXPECT_EQ(Helpers::EnsureFileSperator("a.txt"), "/a.txt");
    const std::string root = host::application().streamingPath;
    EXPECT_EQ(Helpers::GetStreamingAssetsPath("packages"), root + "/packages/");
    host::application().platform = host::Platform::Windows;
    EXPECT_EQ(Helpers::GetStreamingAssetsFilePath("x.txt"), "file://" + root + "/x.txt");
    EXPECT_EQ(Helpers::GetPrimitiveStreamingAssetsPath("packages"), root + "/packages/");
    host::application().platform = host::Platform::Android;

    support::BundleContent content;
    content.add("a.ab", base::toBytes("content"));
    content.write(packages());
    std::optional<Manifest> manifest;
    bool called = false;
    JobScheduler::DispatchRoutine(Helpers::ReadSAManifest(content.password(), [&](auto read, auto entry) {
        called = true;
        manifest = std::move(read);
        EXPECT_TRUE(entry.has_value() == manifest.has_value());
    }));
    ASSERT_TRUE(runUntil([&] { return called; }));
    ASSERT_TRUE(manifest);
    EXPECT_THAT(manifest->bundles, ElementsAre(testing::Pointee(testing::Field(&Manifest::BundleInfo::name, "a.ab"))));

    called = false;
    JobScheduler::DispatchRoutine(Helpers::ReadSAManifest("wrong", [&](auto read, auto entry) {
        called = true;
        EXPECT_FALSE(read || entry);
    }));
    ASSERT_TRUE(runUntil([&] { return called; }));
}

TEST_F(StreamingAssets, TheSimpleCopierWritesWholeFilesAndKeepsToItsFolder) {
    base::writeFile(streamingFolder() / "a.txt", "alpha");
    base::writeFile(streamingFolder() / "sub/b.txt", "beta");
    base::writeFile(streamingFolder() / "c.txt", "newer");
    base::writeFile(streamingFolder() / "escape.txt", "outside");
    const base::Path out = dataFolder() / "copy" / "inner";
    base::writeFile(out / "c.txt", "kept");
    const auto entry = [](std::string name) { return FileEntry{.name = std::move(name)}; };

    int completed = 0;
    JobScheduler::DispatchRoutine(Helpers::CopyStreamingAssets(
        out.string(), {entry("a.txt"), entry("sub/b.txt"), entry("c.txt"), entry("../escape.txt"), entry("none.txt")},
        [&] { ++completed; }));
    ASSERT_TRUE(runUntil([&] { return completed > 0; }));
    runFrames(2);

    EXPECT_EQ(completed, 1);
    // Nothing but whole files and their side files: no draft is left, and nothing lands beside the folder.
    EXPECT_THAT(base::listFiles(out), ElementsAre("a.txt", "a.txt.meta", "c.txt", "sub/b.txt", "sub/b.txt.meta"));
    EXPECT_THAT(base::listFiles(dataFolder() / "copy"), testing::Each(testing::StartsWith("inner/")));
    EXPECT_EQ(base::readTextFile(out / "a.txt"), "alpha");
    EXPECT_EQ(
        base::readTextFile(out / "a.txt.meta"),
        base::format(R"({{"checksum":"{0}","size":5}})", support::crc16(base::asBytes(std::string_view("alpha")))));
    EXPECT_EQ(base::readTextFile(out / "c.txt"), "kept");
    EXPECT_TRUE(Helpers::IsFileValid(out / "sub/b.txt", support::crc16(base::asBytes(std::string_view("beta"))), 4));
    EXPECT_THAT(warnings(), testing::Contains(testing::StartsWith("CopyStreamingAssets request failed")));
}

}  // namespace
}  // namespace ovix::resource
