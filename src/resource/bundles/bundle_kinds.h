#pragma once

#include <memory>

#include "host/app/routine.h"
#include "resource/core/bundle.h"
#include "resource/core/file_system.h"

namespace host {
class Bundle;
}

namespace ovix::common {
class ZipReader;
}

// The bundle handles of the bundle back end, one class for each kind of bundle, and the handles of the paths in them.
// The provider makes them, gives them their stream, and forgets them when they are released. Main thread; a handle
// may be dropped on any thread.
namespace ovix::resource::Talvor {

class BundleAssetProvider;
using ProviderRef = std::weak_ptr<BundleAssetProvider>;

/// An engine bundle, opened from its decrypting stream through the provider's bundle queue, or at once.
class UAssetBundleBundle final : public UBundle {
public:
    UAssetBundleBundle(BundleInfoPtr info, EAssetHints hints, ProviderRef provider);

    /// Takes the stream once. Null ends the load without content.
    void Load(std::shared_ptr<base::Stream> stream) override;
    AssetPtr CreateAsset(std::string_view assetPath, const base::Type* type, bool concrete, EAssetHints hints) override;
    bool IsAvailable() const;
    /// Null before opening, once released, or when the engine could not open the stream.
    const std::shared_ptr<host::Bundle>& GetAssetBundle() const { return _assetBundle; }
    /// Hands an asset load to the provider's asset queue; dropped once released.
    void LoadAsset_(host::Routine routine);

protected:
    void OnRelease() override;
    void _loadSelf() override;

private:
    static host::Routine LoadAsync_(std::shared_ptr<UAssetBundleBundle> self);
    void OnAssetBundleLoaded(std::shared_ptr<host::Bundle> assetBundle);

    EAssetHints _hints;
    std::shared_ptr<base::Stream> _stream;
    std::shared_ptr<host::Bundle> _assetBundle;
    ProviderRef _provider;
    bool _fetchedAgain = false;
};

/// A zip archive whose entries are files.
class UZipArchiveBundle final : public UBundle {
public:
    UZipArchiveBundle(BundleInfoPtr info, ProviderRef provider);
    ~UZipArchiveBundle() override;

    void Load(std::shared_ptr<base::Stream> stream) override;
    AssetPtr CreateAsset(std::string_view assetPath, const base::Type* type, bool concrete, EAssetHints hints) override;

    /// An entry of exactly that name.
    bool Exists(std::string_view filename) const;
    /// These two find an entry whatever its case; nothing when there is none.
    std::unique_ptr<base::Stream> OpenRead(std::string_view filename) const;
    std::optional<base::Bytes> ReadAllBytes(std::string_view filename) const;

protected:
    void OnRelease() override;

private:
    std::unique_ptr<common::ZipReader> _zipFile;
    ProviderRef _provider;
};

/// A JSON list of loose files.
class UFileListBundle final : public UBundle {
public:
    UFileListBundle(BundleInfoPtr info, ProviderRef provider);

    void Load(std::shared_ptr<base::Stream> stream) override;
    AssetPtr CreateAsset(std::string_view assetPath, const base::Type* type, bool concrete, EAssetHints hints) override;
    /// Null before loading, or when the list did not parse.
    const std::shared_ptr<FileListManifest>& manifest() const { return _fileListManifest; }

protected:
    void OnRelease() override;

private:
    std::shared_ptr<FileListManifest> _fileListManifest;
    ProviderRef _provider;
};

/// What the asset handles of every kind share: a reference on the bundle from creation until the release, and a
/// completion callback on it, which keeps a pending handle alive.
template <class Bundle>
class UBundleAsset : public UAsset {
public:
    using UAsset::Dispose;

protected:
    UBundleAsset(std::string_view assetPath, const base::Type* type, std::shared_ptr<Bundle> bundle);

    /// Subscribes to the bundle; a factory calls it once the handle is shared.
    void attach();
    virtual void OnBundleLoaded(const BundlePtr& bundle) = 0;
    void Dispose(bool bManaged) override;

    std::shared_ptr<Bundle> _bundle;

private:
    void onBundleLoaded(const BundlePtr& bundle) { OnBundleLoaded(bundle); }
};

/// A path in an engine bundle that serves scenes and byte reads: it loads no object.
class UAssetBundleAsset : public UBundleAsset<UAssetBundleBundle> {
public:
    static std::shared_ptr<UAssetBundleAsset> create(std::string_view assetPath, const base::Type* type,
                                                     EAssetHints hints, std::shared_ptr<UAssetBundleBundle> bundle);
    ~UAssetBundleAsset() override { Dispose(false); }

    /// Throws InvalidCastError when the handle was asked for another type than text.
    std::optional<base::Bytes> ReadAllBytes() override;

protected:
    UAssetBundleAsset(std::string_view assetPath, const base::Type* type, EAssetHints hints,
                      std::shared_ptr<UAssetBundleBundle> bundle)
        : UBundleAsset(assetPath, type, std::move(bundle)), _hints(hints) {}

    bool IsAvailable() const override;
    void OnBundleLoaded(const BundlePtr& bundle) override;

    EAssetHints _hints;
};

/// A path in an engine bundle whose object is loaded, through the asset queue or at once.
class UAssetBundleConcreteAsset final : public UAssetBundleAsset {
public:
    static std::shared_ptr<UAssetBundleConcreteAsset> create(std::string_view assetPath, const base::Type* type,
                                                             EAssetHints hints,
                                                             std::shared_ptr<UAssetBundleBundle> bundle);
    ~UAssetBundleConcreteAsset() override { Dispose(false); }

    host::Ref<host::Object> GetObjectWithName(std::string_view name) const override;
    const Objects& GetObjects() const override { return _objects; }

private:
    using UAssetBundleAsset::UAssetBundleAsset;

    void OnBundleLoaded(const BundlePtr& bundle) override;
    void LoadSync_(host::Bundle& assetBundle);
    static host::Routine LoadAsync_(std::shared_ptr<UAssetBundleConcreteAsset> self,
                                    std::shared_ptr<host::Bundle> assetBundle);
    bool wantsSubAssets() const;

    Objects _objects;
};

/// A file in a zip bundle.
class UZipArchiveBundleAsset final : public UBundleAsset<UZipArchiveBundle> {
public:
    static std::shared_ptr<UZipArchiveBundleAsset> create(std::string_view assetPath,
                                                          std::shared_ptr<UZipArchiveBundle> bundle);
    ~UZipArchiveBundleAsset() override { Dispose(false); }

    std::optional<base::Bytes> ReadAllBytes() override;
    std::unique_ptr<base::Stream> OpenRead();

private:
    using UBundleAsset::UBundleAsset;
    bool IsAvailable() const override;
    void OnBundleLoaded(const BundlePtr& bundle) override;
};

/// The list of a file-list bundle, as the handle's value.
class UFileListBundleAsset final : public UBundleAsset<UFileListBundle> {
public:
    static std::shared_ptr<UFileListBundleAsset> create(std::string_view assetPath,
                                                        std::shared_ptr<UFileListBundle> bundle);
    ~UFileListBundleAsset() override { Dispose(false); }

    std::optional<base::Bytes> ReadAllBytes() override { return std::nullopt; }
    /// The FileListManifest, shared; empty before loading or after a parse failure.
    base::Value GetValue() const override;
    const std::shared_ptr<FileListManifest>& manifest() const;

private:
    using UBundleAsset::UBundleAsset;
    /// Throws NotImplementedError.
    bool IsAvailable() const override;
    void OnBundleLoaded(const BundlePtr& bundle) override;
};

/// The files of a zip bundle, once it has completed.
class ZipFileSystem final : public AbstractFileSystem {
public:
    static std::shared_ptr<ZipFileSystem> create(std::shared_ptr<UZipArchiveBundle> bundle);
    ~ZipFileSystem() override;

    bool Exists(std::string_view filename) override { return _bundle->Exists(filename); }
    std::unique_ptr<base::Stream> OpenRead(std::string_view filename) override { return _bundle->OpenRead(filename); }
    std::optional<base::Bytes> ReadAllBytes(std::string_view filename) override {
        return _bundle->ReadAllBytes(filename);
    }

private:
    explicit ZipFileSystem(std::shared_ptr<UZipArchiveBundle> bundle);
    void OnBundleLoaded(const BundlePtr& bundle);

    bool _disposed = false;
    std::shared_ptr<UZipArchiveBundle> _bundle;
};

}  // namespace ovix::resource::Talvor
