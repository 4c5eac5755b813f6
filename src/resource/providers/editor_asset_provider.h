#pragma once

#include "resource/providers/local_asset_provider.h"

namespace ovix::resource {

/// Serves the project's files during development: a path names a file or a folder, and a folder is served as a file
/// list. File handles complete after a random delay, which stands in for asynchronous loading; loading the objects of
/// project files is the editor's own business, so they have none. Nothing installs it by itself. Main thread.
class EditorAssetProvider final : public LocalAssetProvider {
public:
    /// The bounds of the delay, in seconds of game time.
    EditorAssetProvider(float asyncSimMin, float asyncSimMax) : _asyncSimMin(asyncSimMin), _asyncSimMax(asyncSimMax) {}

    /// Calls back at once, unshielded.
    JobList EnsureBundles(const BundleInfoList& bundleInfos, Callback onComplete) override;
    std::string Find(std::string_view) override { return "project"; }
    /// Null for an empty path; the failure handle for a path that is neither file nor folder.
    AssetPtr GetAsset(std::string_view assetPath, const base::Type* type, EAssetHints hints) override;
    /// Disposes the live handles.
    void Close() override;

    bool IsFileExists(std::string_view assetPath) { return IsAssetAvailable(assetPath); }

private:
    float _asyncSimMin = 0;
    float _asyncSimMax = 0;
};

/// A project file. It has no object, so it is never valid.
class UEditorAsset final : public UAsset {
public:
    /// Completes after `delay` seconds unless it is synchronised or the delay is 0 or less. The wait keeps it alive.
    static std::shared_ptr<UEditorAsset> create(std::string_view assetPath, const base::Type* type, EAssetHints hints,
                                                float delay);
    ~UEditorAsset() override { Dispose(false); }

    using UAsset::Dispose;
    host::Ref<host::Object> GetObjectWithName(std::string_view name) const override;
    const Objects& GetObjects() const override { return _objects; }
    /// The file's bytes, read now.
    std::optional<base::Bytes> ReadAllBytes() override;

private:
    UEditorAsset(std::string_view assetPath, const base::Type* type) : UAsset(assetPath, type) {}

    bool IsValid() const override { return false; }
    void OnAssetLoaded_();
    void Dispose(bool bManaged) override;

    Objects _objects;
};

/// A project folder as a file list: its files, then those of its sub-folders, depth first, without side files. It is
/// complete from the start.
class UEditorFileListAsset final : public UAsset {
public:
    explicit UEditorFileListAsset(std::string_view assetPath);
    ~UEditorFileListAsset() override { Dispose(false); }

    using UAsset::Dispose;
    std::optional<base::Bytes> ReadAllBytes() override { return std::nullopt; }
    /// The FileListManifest.
    base::Value GetValue() const override { return _fileListManifest; }
    const FileListManifest& fileListManifest() const { return _fileListManifest; }

private:
    bool IsValid() const override { return true; }
    bool IsAvailable() const override { return true; }
    void Dispose(bool bManaged) override;

    FileListManifest _fileListManifest;
};

}  // namespace ovix::resource
