#include "resource/bundles/streaming_assets.h"

#include "base/json.h"
#include "common/core/loger.h"
#include "host/app/application.h"
#include "host/web/web_request.h"
#include "resource/bundles/android_file_stream.h"
#include "resource/core/job_scheduler.h"
#include "resource/manifest/manifest_files.h"

namespace ovix::resource {
namespace {

std::string packagesFolder() { return Helpers::GetStreamingAssetsPath(Manifest::EmbeddedBundlesBasePath); }

bool succeeded(const host::WebRequest& request) {
    return request.result() == host::WebRequest::Result::Success && request.status() == 200;
}

const FileEntry* firstOfName(const std::vector<FileEntry>& entries, std::string_view name) {
    const auto found = std::ranges::find(entries, name, &FileEntry::name);
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

StreamingAssetsLoader::StreamingAssetsLoader() : _streamingAssetsPathRoot(packagesFolder()) {}

void StreamingAssetsLoader::LoadEmbeddedManifest(Callback callback) {
    JobScheduler::DispatchRoutine(readList(shared_from_this(), std::move(callback)));
}

host::Routine StreamingAssetsLoader::readList(std::shared_ptr<StreamingAssetsLoader> loader, Callback callback) {
    const auto request =
        host::WebRequest::get(loader->_streamingAssetsPathRoot + std::string(Manifest::EmbeddedManifestFileName));
    co_yield request;
    if (succeeded(*request)) {
        try {
            base::overwriteFromJson(request->text(), base::viewOf(loader->_manifest));
        } catch (const std::exception& error) {
            Loger::Warning("StreamingAssetsLoader open failed: {0}", error.what());
        }
    } else {
        Loger::Warning("StreamingAssetsLoader open failed {0}: {1}", request->error(), request->status());
    }
    if (callback) callback(loader);
}

bool StreamingAssetsLoader::Contains(const Manifest::BundleInfo& bundleInfo) const {
    const FileEntry* entry = firstOfName(_manifest.bundles, bundleInfo.name);
    return entry && entry->size == bundleInfo.size && entry->checksum == bundleInfo.checksum;
}

void StreamingAssetsLoader::LoadStreamSyned(const Manifest::BundleInfo& bundleInfo, EAssetHints,
                                            const StreamCallback& callback) {
    std::shared_ptr<base::Stream> stream;
    if (Contains(bundleInfo)) {
        const std::string path = std::string(Manifest::EmbeddedBundlesBasePath) + "/" + bundleInfo.name;
        try {
            stream = std::make_shared<AndroidFileStream>(path, 2);
        } catch (const std::exception& error) {
            Loger::Warning("LoadStream exception: {0}\n{1}", path, error.what());
        }
    }
    if (callback) callback(std::move(stream));
}

host::Routine StreamingAssetsLoader::LoadStream(BundleInfoPtr bundleInfo, EAssetHints, StreamCallback callback) {
    return readStream(shared_from_this(), std::move(bundleInfo), std::move(callback));
}

host::Routine StreamingAssetsLoader::readStream(std::shared_ptr<StreamingAssetsLoader> loader, BundleInfoPtr bundleInfo,
                                                StreamCallback callback) {
    if (!bundleInfo || !loader->Contains(*bundleInfo)) {
        if (callback) callback(nullptr);
        co_return;
    }
    const std::string address = loader->_streamingAssetsPathRoot + bundleInfo->name;
    const auto request = host::WebRequest::get(address);
    co_yield request;
    std::shared_ptr<base::Stream> stream;
    if (!succeeded(*request)) {
        Loger::Warning("LoadStream request failed {0}: {1} {2}", address, request->status(), request->error());
    } else {
        try {
            stream = std::make_shared<base::MemoryStream>(request->bytes());
        } catch (const std::exception& error) {
            Loger::Warning("LoadStream exception: {0}\n{1}", address, error.what());
        }
    }
    if (callback) callback(std::move(stream));
}

std::string Helpers::EnsureSperator(std::string_view name) {
    if (name.empty()) return {};
    std::string text(name);
    if (!text.starts_with('/')) text.insert(0, "/");
    if (!text.ends_with('/')) text += '/';
    return text;
}

std::string Helpers::EnsureFileSperator(std::string_view name) {
    if (name.empty()) return {};
    return name.starts_with('/') ? std::string(name) : "/" + std::string(name);
}

namespace {

std::string prefixed(std::string path) {
    return host::application().platform == host::Platform::Android ? path : "file://" + path;
}

}  // namespace

std::string Helpers::GetStreamingAssetsPath(std::string_view innerPath) {
    return prefixed(GetPrimitiveStreamingAssetsPath(innerPath));
}

std::string Helpers::GetStreamingAssetsFilePath(std::string_view innerPath) {
    return prefixed(host::application().streamingPath + EnsureFileSperator(innerPath));
}

std::string Helpers::GetPrimitiveStreamingAssetsPath(std::string_view innerPath) {
    return host::application().streamingPath + EnsureSperator(innerPath);
}

host::Routine Helpers::ReadStreamingAssetsText_(std::string fileName, TextCallback callback) {
    const auto request = host::WebRequest::get(packagesFolder() + fileName);
    co_yield request;
    if (!succeeded(*request)) {
        callback(std::nullopt);
        co_return;
    }
    try {
        callback(std::string(request->text()));
    } catch (const std::exception&) {
        callback(std::nullopt);
    }
}

host::Routine Helpers::ReadStreamingAssetsBytes_(std::string fileName, BytesCallback callback) {
    const std::string address = packagesFolder() + fileName;
    const auto request = host::WebRequest::get(address);
    co_yield request;
    if (!succeeded(*request)) {
        Loger::Warning("LoadStream request failed {0}: {1} {2}", address, request->status(), request->error());
        callback(std::nullopt);
        co_return;
    }
    try {
        callback(request->bytes());
    } catch (const std::exception& error) {
        Loger::Warning("LoadStream exception: {0}\n{1}", address, error.what());
        callback(std::nullopt);
    }
}

host::Routine Helpers::ReadSAManifest(std::string password, ManifestCallback callback) {
    auto text = std::make_shared<std::optional<std::string>>();
    TextCallback takeText = [text](std::optional<std::string> read) { *text = std::move(read); };
    host::Routine readText = ReadStreamingAssetsText_(std::string(Manifest::ChecksumFileName), std::move(takeText));
    co_yield readText;
    std::optional<ManifestEntry> entry;
    if (*text && !(*text)->empty()) {
        try {
            entry = base::fromJson<ManifestEntry>(**text);
        } catch (const base::FormatError&) {
            // An entry that does not parse is no entry.
        }
    }
    if (!entry) {
        callback(std::nullopt, std::nullopt);
        co_return;
    }
    auto bytes = std::make_shared<std::optional<base::Bytes>>();
    BytesCallback takeBytes = [bytes](std::optional<base::Bytes> read) { *bytes = std::move(read); };
    host::Routine readBytes = ReadStreamingAssetsBytes_(std::string(Manifest::ManifestFileName), std::move(takeBytes));
    co_yield readBytes;
    if (!*bytes) {
        callback(std::nullopt, std::nullopt);
        co_return;
    }
    std::optional<Manifest> manifest;
    try {
        manifest =
            Helpers::ParseManifestStream(std::make_shared<base::MemoryStream>(std::move(**bytes)), *entry, password);
    } catch (const std::exception& error) {
        Loger::Error("the embedded manifest cannot be decoded: {0}", error.what());
    }
    if (manifest)
        callback(std::move(manifest), std::move(entry));
    else
        callback(std::nullopt, std::nullopt);
}

}  // namespace ovix::resource
