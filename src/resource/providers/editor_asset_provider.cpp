/*
 * Turns project paths into handles: a folder becomes a finished file list, a file becomes a handle
 * that completes now or after a simulated wait, and anything else becomes a failure handle.
 * GetAsset reports the opening and keeps the new handle in the inherited cache, so later requests
 * for the path share it while it lives. File and folder handles report their closing on the first
 * Dispose, whether that comes from a caller, from Close or from the destructor.
 */
#include "resource/providers/editor_asset_provider.h"

#include <filesystem>

#include "base/files.h"
#include "host/math/random.h"
#include "resource/core/job_scheduler.h"
#include "resource/core/resource_manager.h"

namespace ovix::resource {
namespace {

/// The analyzer hears of the close on the main thread, whichever thread let the handle go.
void reportClose(bool bManaged, const std::string& assetPath) {
    JobScheduler::DispatchRelease(bManaged, [assetPath] { ResourceManager::onAssetClose(assetPath); });
}

// directory_iterator promises no order; sorting gives the same list for the same folder content.
std::vector<std::filesystem::path> sortedEntries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) entries.push_back(entry.path());
    std::ranges::sort(entries);
    return entries;
}

// Two passes over the same entries put a folder's own files before those of its sub-folders: with
// "a/x.txt" and "b.txt" inside, "b.txt" comes first. The listed paths keep the given folder as
// their prefix.
void listFolder(const std::string& folder, std::vector<FileEntry>& files) {
    const auto entries = sortedEntries(folder);
    for (const auto& entry : entries) {
        const std::string name = entry.filename().string();
        if (!std::filesystem::is_regular_file(entry) || name.ends_with(Metadata::Ext)) continue;
        std::string path = (std::filesystem::path(folder) / name).string();
        // Windows joins paths with backslashes, while the list uses "/" throughout.
        std::ranges::replace(path, '\\', '/');
        files.push_back({.name = std::move(path), .size = static_cast<int>(std::filesystem::file_size(entry))});
    }
    for (const auto& entry : entries)
        if (std::filesystem::is_directory(entry))
            listFolder((std::filesystem::path(folder) / entry.filename()).string(), files);
}

}  // namespace

JobList EditorAssetProvider::EnsureBundles(const BundleInfoList&, Callback onComplete) {
    if (onComplete) onComplete();
    return {};
}

AssetPtr EditorAssetProvider::GetAsset(std::string_view assetPath, const base::Type* type, EAssetHints hints) {
    // Leaves before anything is reported or kept for the path.
    if (assetPath.empty()) return nullptr;
    if (AssetPtr live = reuse(assetPath)) return live;
    ResourceManager::onAssetOpen(assetPath);
    const std::string path(assetPath);
    AssetPtr asset;
    if (base::isFolder(path))
        asset = std::make_shared<UEditorFileListAsset>(assetPath);
    else if (base::isFile(path))
        asset = UEditorAsset::create(assetPath, type, hints, host::Random::shared().range(_asyncSimMin, _asyncSimMax));
    else
        asset = std::make_shared<UFailureAsset>(assetPath, type);
    // The failure handle is kept as well, so while it lives the path is not looked up on disk
    // again.
    return keep(assetPath, std::move(asset));
}

void EditorAssetProvider::Close() {
    // Disposing comes before clearing, as the handles are found through the cache.
    for (const AssetPtr& asset : _assets.live()) asset->Dispose();
    _assets.clear();
}

std::shared_ptr<UEditorAsset> UEditorAsset::create(std::string_view assetPath, const base::Type* type,
                                                   EAssetHints hints, float delay) {
    std::shared_ptr<UEditorAsset> asset(new UEditorAsset(assetPath, type));
    // With a delay of 0.2 the handle completes about 0.2 seconds later; with 0, or when
    // synchronised, it completes before create returns.
    if (hints != EAssetHints::Synchronized && delay > 0)
        JobScheduler::DispatchMainAfter([asset] { asset->OnAssetLoaded_(); }, delay);
    else
        asset->OnAssetLoaded_();
    return asset;
}

host::Ref<host::Object> UEditorAsset::GetObjectWithName(std::string_view name) const {
    if (name.empty()) return _object;
    // Empty entries are skipped, and the first object of that name wins.
    for (const auto& object : _objects)
        if (object && object->name() == name) return object;
    return nullptr;
}

std::optional<base::Bytes> UEditorAsset::ReadAllBytes() {
    try {
        // Only an IoError turns into an empty result; other exceptions reach the caller.
        return base::readFile(_assetPath);
    } catch (const base::IoError&) {
        return std::nullopt;
    }
}

void UEditorAsset::OnAssetLoaded_() {
    // The handle may have been disposed during the wait, and then it must not complete.
    if (!_disposed) Complete();
}

void UEditorAsset::Dispose(bool bManaged) {
    if (std::exchange(_disposed, true)) return;
    reportClose(bManaged, _assetPath);
}

UEditorFileListAsset::UEditorFileListAsset(std::string_view assetPath) : UAsset(assetPath, nullptr) {
    listFolder(_assetPath, _fileListManifest.files);
    // Nothing waits yet, so this completes without calling anybody.
    _loaded = true;
}

void UEditorFileListAsset::Dispose(bool bManaged) {
    if (std::exchange(_disposed, true)) return;
    reportClose(bManaged, _assetPath);
}

}  // namespace ovix::resource
