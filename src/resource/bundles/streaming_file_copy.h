#pragma once

#include <functional>
#include <memory>

#include "base/files.h"
#include "base/stream.h"
#include "host/app/routine.h"
#include "resource/manifest/manifest.h"

namespace ovix::resource {
class StreamingAssetsLoader;
}

namespace ovix::resource::Talvor {

class BundleAssetProvider;

/// Copies the embedded bundles that the installed manifest still lists into the provider's folder, so that later
/// loads find valid local files; a file-list bundle's loose files come before its list. Nothing records that a copy
/// ran: each install tests the local files again. Main thread.
class StreamingFileCopyHelper : public std::enable_shared_from_this<StreamingFileCopyHelper> {
public:
    static constexpr std::size_t BUFFER_SIZE = 81920;
    static constexpr std::string_view audioRelativePath = "Assets/data/";

    StreamingFileCopyHelper(std::shared_ptr<StreamingAssetsLoader> streamingAssets,
                            std::shared_ptr<BundleAssetProvider> assetProvider);

    /// The copy of a manifest install; `cb`, the open's completion, runs at its end. It stops once the provider is
    /// closed.
    static host::Routine copyStreamingFile2DataPath(std::shared_ptr<BundleAssetProvider> provider,
                                                    std::function<void()> cb);

    host::Routine copySingleBundleFile(BundleInfoPtr bundle);
    host::Routine copyFileListPkg(BundleInfoPtr bundle);
    host::Routine copySingleFileListFile(std::string assetFile, BundleInfoPtr bundle);
    host::Routine loadStreamingFileListCfgData(std::string assetFile,
                                               std::function<void(std::shared_ptr<FileListManifest>)> callback);
    static host::Routine loadStreamFileDirect(std::string srcFile,
                                              std::function<void(std::shared_ptr<FileListManifest>)> callback);
    host::Routine CopyStreamingFileListAssets(std::string outputPath,
                                              std::shared_ptr<FileListManifest> streamingfileListManifest,
                                              std::shared_ptr<FileListManifest> fileListManifest);
    /// Does nothing for a target that exists.
    host::Routine copyFile(std::string srcFile, std::string desFile);

    /// To the source's end. Throws NullReferenceError without a destination.
    static void CopyTo(base::Stream& source, base::Stream* destination);
    static void writeMetaFile(const base::Path& filePath, const Manifest::BundleInfo& bundle);
    /// CRC-16 and size of the bytes.
    static void writeFileMeta(base::ByteSpan bytes, const base::Path& destFile);
    static const FileEntry* getFileByName(std::string_view name, const std::vector<FileEntry>* files);

private:
    static host::Routine copySingleBundleFile_(std::shared_ptr<StreamingFileCopyHelper> self, BundleInfoPtr bundle);
    static host::Routine copyFileListPkg_(std::shared_ptr<StreamingFileCopyHelper> self, BundleInfoPtr bundle);
    static host::Routine copySingleFileListFile_(std::shared_ptr<StreamingFileCopyHelper> self, std::string assetFile,
                                                 BundleInfoPtr bundle);
    static host::Routine CopyStreamingFileListAssets_(std::shared_ptr<StreamingFileCopyHelper> self,
                                                      std::string outputPath,
                                                      std::shared_ptr<FileListManifest> streamingfileListManifest,
                                                      std::shared_ptr<FileListManifest> fileListManifest);
    static host::Routine copyFile_(std::shared_ptr<StreamingFileCopyHelper> self, std::string srcFile,
                                   std::string desFile);

    std::shared_ptr<StreamingAssetsLoader> _streamingAssets;
    std::shared_ptr<BundleAssetProvider> _assetProvider;
    base::Path _localPathRoot;
    bool _looseCopyFailed = false;  ///< A list file is not written over loose files that are missing.
};

}  // namespace ovix::resource::Talvor

namespace ovix::resource::Helpers {

/// Copies files of the streaming folder into `outputPath`, each with its side file; one that exists is skipped. For
/// other callers.
host::Routine CopyStreamingAssets(std::string outputPath, std::vector<FileEntry> files,
                                  std::function<void()> oncomplete);

}  // namespace ovix::resource::Helpers
