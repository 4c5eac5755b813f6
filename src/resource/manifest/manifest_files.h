#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "base/files.h"
#include "base/stream.h"
#include "resource/manifest/manifest.h"

// Reading the stored forms of the bundle back end: the encrypted manifest, encrypted bundles and the side files that
// mark local files as verified. Any thread, one file at a time.
namespace ovix::resource::Helpers {

/// A decrypting stream over `stream`, which it closes when it is closed. `size` is not used.
std::shared_ptr<base::Stream> GetDecryptStream(std::shared_ptr<base::Stream> stream, std::string_view name, int size,
                                               int rsize, int chunkSize, std::string_view password);
std::shared_ptr<base::Stream> GetDecryptStream(std::shared_ptr<base::Stream> stream, const ManifestEntry& entry,
                                               std::string_view password);
/// `stream` itself for a bundle that is stored as it is.
std::shared_ptr<base::Stream> GetDecryptStream(std::shared_ptr<base::Stream> stream,
                                               const Manifest::BundleInfo& bundleInfo, std::string_view password,
                                               int chunkSize);

/// Nothing when the file is missing, or its CRC or length disagrees with the entry. Throws what decoding throws.
std::optional<Manifest> ParseManifestFile(const base::Path& filePath, const ManifestEntry& entry,
                                          std::string_view password);
/// The most that the text of a manifest may be, far beyond what any resource set lists, so that a small stored file
/// cannot expand without bound.
inline constexpr std::size_t ManifestTextLimit = 256 * 1024 * 1024;

/// Throws FormatError, also for a text longer than `ManifestTextLimit`, or what the stream throws. Bundles that are
/// null in the text are dropped.
Manifest ParseManifestStream(std::shared_ptr<base::Stream> stream, const ManifestEntry& entry,
                             std::string_view password);

/// The side file agrees: it names this checksum and, unless `size` is 0, this size. One that disagrees is deleted;
/// the data file is never read.
bool IsFileValid(const base::Path& fullPath, std::string_view checksum, int size);
bool IsFileValid(const base::Path& fullPath, const FileEntry& entry);
bool IsBundleFileValid(const base::Path& fullPath, const Manifest::BundleInfo& bundleInfo);
/// The opened file when it is valid, else null. Errors are logged.
std::shared_ptr<base::Stream> GetBundleStream(const base::Path& fullPath, const Manifest::BundleInfo& bundleInfo);
/// Writes the side file of a verified file.
void WriteMetadata(const base::Path& fullPath, std::string_view checksum, int size);

/// Checksums and sizes; names are not compared. False when either is absent.
bool IsFileEntryEquals(const FileEntry* a, const FileEntry* b);
bool IsFileEntryEquals(const ManifestEntry* a, const ManifestEntry* b);
bool IsManifestEntryEquals(const ManifestEntry* a, const ManifestEntry* b);

/// The local file of a name from a manifest or a list, or nothing for one that would leave the root, which is logged.
std::optional<base::Path> LocalPath(const base::Path& root, std::string_view name);

using BundleFilter = std::function<bool(const Manifest::BundleInfo&)>;
/// The bundles that pass and are not valid locally, in manifest order.
BundleInfoList CollectBundles(const Manifest& manifest, const base::Path& localPathRoot, const BundleFilter& filter);
BundleInfoList CollectStartupBundles(const Manifest& manifest, const base::Path& localPathRoot);

}  // namespace ovix::resource::Helpers
