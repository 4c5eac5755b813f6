/*
 * Checks stored files against what a manifest says of them and turns a stored manifest back into a
 * `Manifest`. A manifest is checked by CRC and length, then decrypted, unzipped and parsed from
 * JSON. A bundle is judged by its side file alone, which `WriteMetadata` writes and `IsFileValid`
 * compares, so the side file must be written after the data has been verified. `CollectBundles`
 * applies that test to the bundles of a manifest and returns those that fail it. No state is kept
 * in memory between calls; what is known of a local file lies on disk beside it.
 */
#include "resource/manifest/manifest_files.h"

#include <algorithm>

#include "base/json.h"
#include "common/core/loger.h"
#include "common/files/gzip.h"
#include "resource/manifest/chunked_stream.h"
#include "resource/manifest/data_checker.h"

namespace ovix::resource {
namespace {

/// All that `plain` reads, into a buffer of its length at once; that length comes from the checksum file, so the
/// stored file, which is never shorter than what it decrypts to, bounds it.
base::Bytes readWhole(base::Stream& plain, std::int64_t storedLength) {
    // A reported length of -1 gives an empty buffer, and one of 5000 for a stored file of 4096
    // bytes gives 4096.
    base::Bytes bytes(static_cast<std::size_t>(std::clamp<std::int64_t>(plain.length(), 0, storedLength)));
    std::size_t size = 0;
    // One read may give fewer bytes than asked for, so reading goes on behind what has arrived
    // until the buffer is full or a read gives 0.
    while (size < bytes.size())
        if (const std::size_t count = plain.read(std::span(bytes).subspan(size)))
            size += count;
        else
            break;
    // Cuts off the part that was never filled, so that no made-up zero bytes reach the caller
    // after a short stream.
    bytes.resize(size);
    return bytes;
}

}  // namespace

std::shared_ptr<base::Stream> Helpers::GetDecryptStream(std::shared_ptr<base::Stream> stream, std::string_view name,
                                                        int, int rsize, int chunkSize, std::string_view password) {
    // The key is derived from the password and the name together, so a file must be opened under
    // the name it was encrypted with.
    return std::make_shared<ChunkedStream>(ChunkCipher::Key::derive(password, name), std::move(stream), rsize,
                                           chunkSize, false);
}

std::shared_ptr<base::Stream> Helpers::GetDecryptStream(std::shared_ptr<base::Stream> stream,
                                                        const ManifestEntry& entry, std::string_view password) {
    return GetDecryptStream(std::move(stream), entry.name, entry.size, entry.rsize, entry.chunkSize, password);
}

std::shared_ptr<base::Stream> Helpers::GetDecryptStream(std::shared_ptr<base::Stream> stream,
                                                        const Manifest::BundleInfo& bundleInfo,
                                                        std::string_view password, int chunkSize) {
    // The chunk size comes from the caller here, while a manifest entry brings its own.
    if (!bundleInfo.encrypted) return stream;
    return GetDecryptStream(std::move(stream), bundleInfo.name, bundleInfo.size, bundleInfo.rsize, chunkSize, password);
}

std::optional<Manifest> Helpers::ParseManifestFile(const base::Path& filePath, const ManifestEntry& entry,
                                                   std::string_view password) {
    if (!base::isFile(filePath)) return std::nullopt;
    const auto file = std::make_shared<base::FileStream>(filePath);
    Crc16 checker;
    // The CRC and the length are those of the stored, still encrypted bytes, so a damaged file is
    // turned away before any decoding starts.
    checker.Update(*file);
    if (checker.hex() != entry.checksum || file->length() != entry.size) {
        file->close();
        return std::nullopt;
    }
    return ParseManifestStream(file, entry, password);
}

Manifest Helpers::ParseManifestStream(std::shared_ptr<base::Stream> stream, const ManifestEntry& entry,
                                      std::string_view password) {
    // The reference and the length are taken while `stream` still holds the object; the call that
    // builds `plain` moves it away.
    base::Stream& stored = base::deref(stream, "stream");
    // A caller may already have read the stream, as `ParseManifestFile` does for its CRC, and
    // decryption has to begin at the first byte.
    stored.seek(0);
    const std::int64_t storedLength = stored.length();
    const std::shared_ptr<base::Stream> plain = GetDecryptStream(std::move(stream), entry, password);
    // Closes the stream on a normal return and also when unzipping or parsing throws. An exception
    // that left this destructor would end the process, hence the catch of everything.
    struct Closer {
        base::Stream& stream;
        ~Closer() {
            try {
                stream.close();
            } catch (...) {
                // Only read from: nothing is lost.
            }
        }
    } closer{*plain};
    const base::Bytes text = common::gunzip(readWhole(*plain, storedLength), ManifestTextLimit);
    Manifest manifest = base::fromJson<Manifest>(base::asText(text));
    std::erase(manifest.bundles, nullptr);
    return manifest;
}

// Agreement needs both files to exist. Any exception that reaches the outer handler, such as a
// failed removal, is logged and counts as not valid, so callers get a plain yes or no.
bool Helpers::IsFileValid(const base::Path& fullPath, std::string_view checksum, int size) {
    base::Path metaPath = fullPath;
    metaPath += std::string(Metadata::Ext);
    try {
        if (!base::isFile(fullPath) || !base::isFile(metaPath)) return false;
        std::optional<Metadata> record;
        // A malformed text leaves `record` empty and falls through to the removal below. Other
        // read errors go to the outer handler, which leaves the side file in place.
        try {
            record = base::fromJson<Metadata>(base::readTextFile(metaPath));
        } catch (const base::FormatError&) {
            // A damaged side file counts as a disagreeing one.
        }
        // With a recorded size of 120, a `size` of 120 or 0 passes and 121 fails, provided that
        // the checksums are equal.
        if (record && record->checksum == checksum && (size == 0 || record->size == size)) return true;
        std::filesystem::remove(metaPath);
        return false;
    } catch (const std::exception& error) {
        Loger::Error("[Exception] IsFileValie:{0} (checksum:{1} size:{2})\n{3}", fullPath.string(), checksum, size,
                     error.what());
        return false;
    }
}

bool Helpers::IsFileValid(const base::Path& fullPath, const FileEntry& entry) {
    return IsFileValid(fullPath, entry.checksum, entry.size);
}

bool Helpers::IsBundleFileValid(const base::Path& fullPath, const Manifest::BundleInfo& bundleInfo) {
    return IsFileValid(fullPath, bundleInfo.checksum, bundleInfo.size);
}

std::shared_ptr<base::Stream> Helpers::GetBundleStream(const base::Path& fullPath,
                                                       const Manifest::BundleInfo& bundleInfo) {
    try {
        // The file can still disappear between the check and the opening, so an exception from the
        // opening is logged and ends in null too.
        if (IsBundleFileValid(fullPath, bundleInfo)) return std::make_shared<base::FileStream>(fullPath);
    } catch (const std::exception& error) {
        Loger::Error("{0}", error.what());
    }
    return nullptr;
}

void Helpers::WriteMetadata(const base::Path& fullPath, std::string_view checksum, int size) {
    base::Path metaPath = fullPath;
    // `+=` appends to the file name itself, where `/=` would make a child path. `IsFileValid`
    // builds the path the same way, and the two must stay alike.
    metaPath += std::string(Metadata::Ext);
    base::writeFile(metaPath, base::toJson(Metadata{std::string(checksum), size}));
}

bool Helpers::IsFileEntryEquals(const FileEntry* a, const FileEntry* b) {
    return a && b && a->checksum == b->checksum && a->size == b->size && a->rsize == b->rsize;
}

bool Helpers::IsFileEntryEquals(const ManifestEntry* a, const ManifestEntry* b) {
    return a && b && a->checksum == b->checksum && a->size == b->size && a->rsize == b->rsize;
}

bool Helpers::IsManifestEntryEquals(const ManifestEntry* a, const ManifestEntry* b) {
    // The first comparison also rules out null pointers, so it has to stand before `chunkSize` is
    // read.
    return IsFileEntryEquals(a, b) && a->chunkSize == b->chunkSize;
}

std::optional<base::Path> Helpers::LocalPath(const base::Path& root, std::string_view name) {
    auto path = base::tryJoinInside(root, name);
    if (!path) Loger::Error("refused a file name that leaves the local folder: {0}", name);
    return path;
}

BundleInfoList Helpers::CollectBundles(const Manifest& manifest, const base::Path& localPathRoot,
                                       const BundleFilter& filter) {
    BundleInfoList bundles;
    for (const BundleInfoPtr& bundle : manifest.bundles) {
        // An empty filter lets every bundle through.
        if (!bundle || (filter && !filter(*bundle))) continue;
        const auto path = LocalPath(localPathRoot, bundle->name);
        // A bundle whose name was refused has no local path and is listed like one that is not
        // valid. The check also deletes side files that disagree, so collecting can change the
        // disk.
        if (!path || !IsBundleFileValid(*path, *bundle)) bundles.push_back(bundle);
    }
    return bundles;
}

BundleInfoList Helpers::CollectStartupBundles(const Manifest& manifest, const base::Path& localPathRoot) {
    return CollectBundles(manifest, localPathRoot, [](const Manifest::BundleInfo& bundle) { return bundle.startup(); });
}

}  // namespace ovix::resource
