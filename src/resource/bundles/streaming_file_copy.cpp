#include "resource/bundles/streaming_file_copy.h"

#include "base/files.h"
#include "base/json.h"
#include "common/core/loger.h"
#include "host/app/application.h"
#include "host/web/web_request.h"
#include "resource/bundles/bundle_asset_provider.h"
#include "resource/bundles/streaming_assets.h"
#include "resource/manifest/data_checker.h"
#include "resource/manifest/manifest_files.h"

namespace ovix::resource::Talvor {
namespace {

constexpr std::string_view progressName = "prepare_stream_files";

bool succeeded(const host::WebRequest& request) {
    return request.result() == host::WebRequest::Result::Success && request.status() == 200;
}

base::Path metaOf(const base::Path& file) {
    base::Path meta = file;
    meta += std::string(Metadata::Ext);
    return meta;
}

}  // namespace

StreamingFileCopyHelper::StreamingFileCopyHelper(std::shared_ptr<StreamingAssetsLoader> streamingAssets,
                                                 std::shared_ptr<BundleAssetProvider> assetProvider)
    : _streamingAssets(std::move(streamingAssets)),
      _assetProvider(std::move(assetProvider)),
      _localPathRoot(_assetProvider->getLocalPathRoot()) {}

host::Routine StreamingFileCopyHelper::copyStreamingFile2DataPath(std::shared_ptr<BundleAssetProvider> provider,
                                                                  std::function<void()> cb) {
    const auto helper = std::make_shared<StreamingFileCopyHelper>(provider->streamingAssets(), provider);
    const std::vector<FileEntry> entries = provider->streamingAssets()->getBundles();
    const int count = static_cast<int>(entries.size());
    if (const auto listener = ResourceManager::GetListener()) listener->setProgressInfo(progressName, count);
    for (const FileEntry& entry : entries) {
        if (provider->isClosed()) co_return;
        const BundleInfoPtr bundle = provider->GetBundleInfo(entry.name);
        if (bundle && entry.checksum == bundle->checksum && entry.size == bundle->size) {
            const auto local = Helpers::LocalPath(helper->_localPathRoot, entry.name);
            if (local && !Helpers::IsFileValid(*local, bundle->checksum, entry.size)) {
                host::Routine copy = bundle->type == Manifest::BundleType::FileList
                                         ? helper->copyFileListPkg(bundle)
                                         : helper->copySingleBundleFile(bundle);
                co_yield copy;
            }
        }
        if (const auto listener = ResourceManager::GetListener()) listener->addProgress(progressName, count);
    }
    if (provider->isClosed()) co_return;
    if (const auto listener = ResourceManager::GetListener()) listener->setProgress(progressName, count);
    if (cb) cb();
}

host::Routine StreamingFileCopyHelper::copySingleBundleFile(BundleInfoPtr bundle) {
    return copySingleBundleFile_(shared_from_this(), std::move(bundle));
}

host::Routine StreamingFileCopyHelper::copySingleBundleFile_(std::shared_ptr<StreamingFileCopyHelper> self,
                                                             BundleInfoPtr bundle) {
    const auto target = Helpers::LocalPath(self->_localPathRoot, bundle->name);
    if (!target) co_return;
    auto received = std::make_shared<std::shared_ptr<base::Stream>>();
    StreamingAssetsLoader::StreamCallback take = [received](std::shared_ptr<base::Stream> stream) {
        *received = std::move(stream);
    };
    host::Routine read = self->_streamingAssets->LoadStream(bundle, EAssetHints::None, std::move(take));
    co_yield read;
    const std::shared_ptr<base::Stream> stream = std::move(*received);
    if (!stream) co_return;
    try {
        // The side file goes first, so that a copy cut short never counts as valid.
        base::removeQuietly(metaOf(*target));
        base::removeQuietly(*target);
        base::createParentFolders(*target);
        base::FileStream file(*target, base::FileMode::Create);
        CopyTo(*stream, &file);
        file.flush();
        file.close();
        stream->close();
        writeMetaFile(*target, *bundle);
    } catch (const std::exception&) {
        Loger::Error("拷贝bundle失败:{0}", target->string());
    }
}

host::Routine StreamingFileCopyHelper::copyFileListPkg(BundleInfoPtr bundle) {
    return copyFileListPkg_(shared_from_this(), std::move(bundle));
}

host::Routine StreamingFileCopyHelper::copyFileListPkg_(std::shared_ptr<StreamingFileCopyHelper> self,
                                                        BundleInfoPtr bundle) {
    self->_looseCopyFailed = false;
    for (const std::string& path : bundle->assets) {
        host::Routine copy = self->copySingleFileListFile(path, bundle);
        co_yield copy;
    }
    if (self->_looseCopyFailed) {
        Loger::Warning("the list {0} is not copied while loose files are missing", bundle->name);
        co_return;
    }
    host::Routine list = self->copySingleBundleFile(bundle);
    co_yield list;
}

host::Routine StreamingFileCopyHelper::copySingleFileListFile(std::string assetFile, BundleInfoPtr bundle) {
    return copySingleFileListFile_(shared_from_this(), std::move(assetFile), std::move(bundle));
}

host::Routine StreamingFileCopyHelper::copySingleFileListFile_(std::shared_ptr<StreamingFileCopyHelper> self,
                                                               std::string assetFile, BundleInfoPtr bundle) {
    AssetPtr handle = self->_assetProvider->GetAsset(assetFile, nullptr, EAssetHints::None);
    if (!handle) co_return;
    while (!handle->isLoaded()) {
        if (self->_assetProvider->isClosed()) co_return;
        co_yield host::nextFrame;
    }
    auto embedded = std::make_shared<std::shared_ptr<FileListManifest>>();
    std::function<void(std::shared_ptr<FileListManifest>)> take = [embedded](std::shared_ptr<FileListManifest> list) {
        *embedded = std::move(list);
    };
    host::Routine read = self->loadStreamingFileListCfgData(bundle->name, std::move(take));
    co_yield read;
    Loger::Info("init audio maifest:{0}", handle->isValid());
    if (handle->isValid() && *embedded) {
        const auto current = handle->GetValue().tryAs<std::shared_ptr<FileListManifest>>();
        host::Routine copy = self->CopyStreamingFileListAssets(host::application().persistentDataPath, *embedded,
                                                               current ? *current : nullptr);
        co_yield copy;
    }
    co_yield host::nextFrame;
}

host::Routine StreamingFileCopyHelper::loadStreamingFileListCfgData(
    std::string assetFile, std::function<void(std::shared_ptr<FileListManifest>)> callback) {
    return loadStreamFileDirect(Helpers::GetStreamingAssetsPath(Manifest::EmbeddedBundlesBasePath) + assetFile,
                                std::move(callback));
}

host::Routine StreamingFileCopyHelper::loadStreamFileDirect(
    std::string srcFile, std::function<void(std::shared_ptr<FileListManifest>)> callback) {
    const auto request = host::WebRequest::get(srcFile);
    co_yield request;
    if (!succeeded(*request)) {
        callback(nullptr);
        co_return;
    }
    try {
        callback(std::make_shared<FileListManifest>(base::fromJson<FileListManifest>(request->text())));
    } catch (const std::exception& error) {
        Loger::Error(": {0}", error.what());
        callback(nullptr);
    }
}

host::Routine StreamingFileCopyHelper::CopyStreamingFileListAssets(
    std::string outputPath, std::shared_ptr<FileListManifest> streamingfileListManifest,
    std::shared_ptr<FileListManifest> fileListManifest) {
    return CopyStreamingFileListAssets_(shared_from_this(), std::move(outputPath), std::move(streamingfileListManifest),
                                        std::move(fileListManifest));
}

host::Routine StreamingFileCopyHelper::CopyStreamingFileListAssets_(
    std::shared_ptr<StreamingFileCopyHelper> self, std::string outputPath,
    std::shared_ptr<FileListManifest> streamingfileListManifest, std::shared_ptr<FileListManifest> fileListManifest) {
    const std::string source = Helpers::GetStreamingAssetsPath(Manifest::EmbeddedBundlesBasePath);
    const base::Path targetRoot = base::Path(outputPath) / "bundles";
    const std::vector<FileEntry> entries = streamingfileListManifest->files;
    for (const FileEntry& entry : entries) {
        if (self->_assetProvider->isClosed()) co_return;
        const FileEntry* current = getFileByName(entry.name, fileListManifest ? &fileListManifest->files : nullptr);
        if (current && (current->checksum != entry.checksum || current->size != entry.size)) continue;
        const auto local = Helpers::LocalPath(self->_localPathRoot, entry.name);
        const auto target = Helpers::LocalPath(targetRoot, entry.name);
        if (!local || !target) {
            self->_looseCopyFailed = true;
            continue;
        }
        if (Helpers::IsFileValid(*local, entry) || base::Path(entry.name).stem().string().starts_with(".")) continue;
        if (!Helpers::IsFileValid(*target, entry)) {
            // An invalid target would only be skipped by the copy.
            base::removeQuietly(*target);
            host::Routine copy = self->copyFile(source + entry.name, target->string());
            co_yield copy;
        }
    }
    co_yield host::nextFrame;
}

host::Routine StreamingFileCopyHelper::copyFile(std::string srcFile, std::string desFile) {
    return copyFile_(shared_from_this(), std::move(srcFile), std::move(desFile));
}

host::Routine StreamingFileCopyHelper::copyFile_(std::shared_ptr<StreamingFileCopyHelper> self, std::string srcFile,
                                                 std::string desFile) {
    if (base::isFile(desFile)) co_return;
    const auto request = host::WebRequest::get(srcFile);
    co_yield request;
    if (!succeeded(*request)) {
        Loger::Warning("load failed {0}: {1} file:{2}", request->error(), request->status(), srcFile);
        self->_looseCopyFailed = true;
        co_return;
    }
    try {
        base::writeFile(desFile, request->bytes());
        writeFileMeta(request->bytes(), desFile);
    } catch (const std::exception& error) {
        Loger::Warning("StreamingAssetsLoader load failed: {0}", error.what());
        self->_looseCopyFailed = true;
    }
}

void StreamingFileCopyHelper::CopyTo(base::Stream& source, base::Stream* destination) {
    if (!destination) throw base::NullReferenceError("destination");
    std::vector<std::byte> buffer(BUFFER_SIZE);
    while (const std::size_t count = source.read(buffer)) destination->write(std::span(buffer).first(count));
}

void StreamingFileCopyHelper::writeMetaFile(const base::Path& filePath, const Manifest::BundleInfo& bundle) {
    Helpers::WriteMetadata(filePath, bundle.checksum, bundle.size);
}

void StreamingFileCopyHelper::writeFileMeta(base::ByteSpan bytes, const base::Path& destFile) {
    Helpers::WriteMetadata(destFile, Crc16::toHex(Crc16::ComputeChecksum(bytes)), static_cast<int>(bytes.size()));
}

const FileEntry* StreamingFileCopyHelper::getFileByName(std::string_view name, const std::vector<FileEntry>* files) {
    if (!files) return nullptr;
    const auto found = std::ranges::find(*files, name, &FileEntry::name);
    return found == files->end() ? nullptr : &*found;
}

}  // namespace ovix::resource::Talvor

namespace ovix::resource {

host::Routine Helpers::CopyStreamingAssets(std::string outputPath, std::vector<FileEntry> files,
                                           std::function<void()> oncomplete) {
    for (const FileEntry& entry : files) {
        const auto target = LocalPath(outputPath, entry.name);
        if (!target || base::isFile(*target)) continue;
        const std::string address = GetStreamingAssetsFilePath(entry.name);
        const auto request = host::WebRequest::get(address);
        co_yield request;
        if (!Talvor::succeeded(*request)) {
            Loger::Warning("CopyStreamingAssets request failed {0}: {1} {2}", address, request->status(),
                           request->error());
            continue;
        }
        try {
            // The side file first; the data appears in one step, so a file that exists is whole.
            Talvor::StreamingFileCopyHelper::writeFileMeta(request->bytes(), *target);
            base::writeFile(*target, request->bytes());
        } catch (const std::exception& error) {
            Loger::Warning("CopyStreamingAssets exception: {0}\n{1}", address, error.what());
        }
    }
    if (oncomplete) oncomplete();
}

}  // namespace ovix::resource
