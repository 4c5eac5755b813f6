#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "base/stream.h"
#include "host/app/routine.h"
#include "resource/core/asset.h"
#include "resource/manifest/manifest.h"

namespace ovix::resource {

/// The bundles that ship in the application package, under its streaming folder's "packages": it reads their list
/// once, tells whether a bundle of the manifest is among them unchanged, and hands out streams over them. Lives in a
/// shared_ptr. Main thread.
class StreamingAssetsLoader : public std::enable_shared_from_this<StreamingAssetsLoader> {
public:
    using Callback = std::function<void(const std::shared_ptr<StreamingAssetsLoader>&)>;
    /// Null when there is no stream.
    using StreamCallback = std::function<void(std::shared_ptr<base::Stream>)>;

    StreamingAssetsLoader();

    /// Reads the list in a routine; the callback runs once it has ended, successfully or not.
    void LoadEmbeddedManifest(Callback callback);
    /// The first entry of the bundle's name has its size and checksum.
    bool Contains(const Manifest::BundleInfo& bundleInfo) const;
    /// Calls back before it returns: with a stream that reads the file in place, or with null when the bundle is not
    /// embedded. A file that the native library cannot open still gives a stream, which reads as empty.
    void LoadStreamSyned(const Manifest::BundleInfo& bundleInfo, EAssetHints hints, const StreamCallback& callback);
    /// Reads the whole bundle into memory; for one that is not embedded it calls back in its first step.
    host::Routine LoadStream(BundleInfoPtr bundleInfo, EAssetHints hints, StreamCallback callback);
    /// The list's entries; empty when it could not be read.
    const std::vector<FileEntry>& getBundles() const { return _manifest.bundles; }

private:
    static host::Routine readList(std::shared_ptr<StreamingAssetsLoader> loader, Callback callback);
    static host::Routine readStream(std::shared_ptr<StreamingAssetsLoader> loader, BundleInfoPtr bundleInfo,
                                    StreamCallback callback);

    std::string _streamingAssetsPathRoot;
    EmbeddedManifest _manifest;
};

// Addresses of the package's files for web requests, and readers of its small files.
namespace Helpers {

/// "" stays; otherwise with "/" at both ends.
std::string EnsureSperator(std::string_view name);
/// "" stays; otherwise with "/" in front.
std::string EnsureFileSperator(std::string_view name);
/// The streaming folder and `EnsureSperator(innerPath)`; a "file://" address on any platform but Android.
std::string GetStreamingAssetsPath(std::string_view innerPath);
/// The streaming folder and `EnsureFileSperator(innerPath)`, with the same prefix.
std::string GetStreamingAssetsFilePath(std::string_view innerPath);
/// As `GetStreamingAssetsPath`, never prefixed.
std::string GetPrimitiveStreamingAssetsPath(std::string_view innerPath);

using TextCallback = std::function<void(std::optional<std::string>)>;
using BytesCallback = std::function<void(std::optional<base::Bytes>)>;
/// An embedded file's text, or nothing. A callback that throws is called again with nothing.
host::Routine ReadStreamingAssetsText_(std::string fileName, TextCallback callback);
/// An embedded file's bytes, or nothing. A callback that throws is logged and called again with nothing.
host::Routine ReadStreamingAssetsBytes_(std::string fileName, BytesCallback callback);

using ManifestCallback = std::function<void(std::optional<Manifest>, std::optional<ManifestEntry>)>;
/// The embedded manifest and its entry, without a CRC test. Nothing for both when a file is missing, the entry does
/// not parse, or the manifest cannot be decoded (which is logged).
host::Routine ReadSAManifest(std::string password, ManifestCallback callback);

}  // namespace Helpers
}  // namespace ovix::resource
