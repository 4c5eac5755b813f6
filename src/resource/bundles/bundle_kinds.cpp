/*
 * Turns the stream the provider hands to a bundle into content, and completes the handles for
 * paths in that bundle once the content is there. Load keeps or parses the stream, and markLoaded
 * then tells the subscribed handles, which complete at once or first load their object. A missing
 * stream still ends in completion, so content has to be checked for null after it. Handles and
 * file systems take a reference on their bundle when made and give it back through
 * JobScheduler::DispatchRelease. On release a bundle drops its content first and then has the
 * provider forget it.
 */
#include "resource/bundles/bundle_kinds.h"

#include <limits>

#include "common/core/loger.h"
#include "common/files/zip_reader.h"
#include "host/assets/bundle.h"
#include "host/gfx/sprite.h"
#include "resource/bundles/bundle_asset_provider.h"
#include "resource/core/job_scheduler.h"

namespace ovix::resource::Talvor {
namespace {

/// The manifest gives sizes as 32-bit numbers, so no file of a bundle is larger.
constexpr std::int64_t largestFile = std::numeric_limits<std::int32_t>::max();

// Serves the error message in _loadSelf. Asking a broken stream for its length can itself throw,
// and that must not replace the error being logged, so a failure reads as "0", as a null stream
// does.
std::string streamLength(const std::shared_ptr<base::Stream>& stream) {
    try {
        return stream ? std::to_string(stream->length()) : "0";
    } catch (const std::exception&) {
        return "0";
    }
}

// A failing close is logged and goes no further, so that OnRelease still reaches the provider's
// Unload after it.
void closeQuietly(const std::shared_ptr<base::Stream>& stream) {
    if (!stream) return;
    try {
        stream->close();
    } catch (const std::exception& error) {
        Loger::Warning("{0}", error.what());
    }
}

}  // namespace

// ---- UAssetBundleBundle

UAssetBundleBundle::UAssetBundleBundle(BundleInfoPtr info, EAssetHints hints, ProviderRef provider)
    : UBundle(std::move(info)), _hints(hints), _provider(std::move(provider)) {}

// _stream doubles as the mark that a load is under way, so a second call is ignored while it is
// set. OnAssetBundleLoaded clears it when the file is fetched again, and that is what lets the new
// stream in here.
void UAssetBundleBundle::Load(std::shared_ptr<base::Stream> stream) {
    if (_disposed || _stream || _loaded || _provider.expired()) return;
    if (!stream) {
        // The file could not be had: waiters get a bundle without content rather than wait for good.
        Loger::Error("bundle {0} has no stream, and completes without content", name());
        // With _stream still null, the branch that fetches the file again is passed over and the
        // bundle goes straight to markLoaded.
        OnAssetBundleLoaded(nullptr);
        return;
    }
    // Stored before either way of opening starts, because _loadSelf and LoadAsync_ both read the
    // member.
    _stream = std::move(stream);
    if ((static_cast<int>(_hints) & static_cast<int>(EAssetHints::Synchronized)) != 0)
        _loadSelf();
    else if (const auto provider = _provider.lock())
        provider->LoadBundle_(LoadAsync_(std::static_pointer_cast<UAssetBundleBundle>(shared_from_this())));
}

// Static, with the bundle passed by value, so that the routine's own frame keeps the object alive
// across its yields. The reference taken at the start and dropped at the end keeps the bundle from
// being released for lack of other holders in between.
host::Routine UAssetBundleBundle::LoadAsync_(std::shared_ptr<UAssetBundleBundle> self) {
    self->AddRef();
    if (self->_loadState == EBundleLoadingState::ELS_None) self->_loadState = EBundleLoadingState::ELS_Loading;
    co_yield host::nextFrame;
    // A frame has passed, in which the bundle may have been disposed, opened synchronously or
    // stripped of its stream, so the state is tested afresh before an open is started.
    if (!self->_disposed && self->_stream && !self->_loaded && self->_loadState == EBundleLoadingState::ELS_Loading) {
        const auto request = host::Bundle::openAsync(self->_stream, self->name());
        co_yield request;
        if (!self->_disposed && !self->_loaded && self->_loadState == EBundleLoadingState::ELS_Loading)
            self->OnAssetBundleLoaded(request->result);
        else if (request->result)
            request->result->unload(host::AssetSource::Loaded::Destroy);  // overtaken by a synchronous open
    }
    // This may be the last reference, in which case the bundle is released here, after the result
    // has been handed over.
    self->RemoveRef();
}

// Opens on the spot from the stored stream. When no stream has arrived yet it only logs: the
// bundle stays unloaded, and a later Load can still complete it.
void UAssetBundleBundle::_loadSelf() {
    if (_disposed) return;
    if (!_stream) {
        Loger::Error("_LoadSync stream is null: file:{0}", name());
        return;
    }
    // A state of ELS_Loading does not stop this open. It overtakes the routine, which finds the
    // bundle loaded after its yield and unloads its own result.
    if (_loaded || _loadState == EBundleLoadingState::ELS_Loaded) return;
    try {
        OnAssetBundleLoaded(host::Bundle::open(_stream, name()));
    } catch (const std::exception& error) {
        Loger::Error("_LoadSync exp: file:{1} filesize:{0} ex:{2}", streamLength(_stream), name(), error.what());
    }
}

// Both ways of opening and the missing stream end here. On the first null result with a stream,
// _fetchedAgain turns true and the provider is asked for the file again; on a second null result
// the flag is already set, so the bundle completes with a null _assetBundle. The flag is spent
// even if the provider is gone or declines.
void UAssetBundleBundle::OnAssetBundleLoaded(std::shared_ptr<host::Bundle> assetBundle) {
    if (_disposed) return;
    // A local file that the engine cannot open is damaged whatever its side file says: it is fetched once more, and
    // the bundle waits for the new stream.
    if (!assetBundle && _stream && !std::exchange(_fetchedAgain, true)) {
        if (const auto provider = _provider.lock(); provider && provider->FetchAgain(*this)) {
            closeQuietly(std::exchange(_stream, nullptr));
            // LoadAsync_ moves to ELS_Loading only from ELS_None, so without this reset the
            // routine started for the new stream would depend on what the failed attempt left
            // behind.
            _loadState = EBundleLoadingState::ELS_None;
            return;
        }
    }
    _assetBundle = std::move(assetBundle);
    markLoaded();
}

// The concrete flag picks a handle that loads an object; without it the handle serves scenes and
// bytes. Null after disposal makes the provider's GetAsset fall back to a UFailureAsset.
AssetPtr UAssetBundleBundle::CreateAsset(std::string_view assetPath, const base::Type* type, bool concrete,
                                         EAssetHints hints) {
    if (_disposed) return nullptr;
    const auto self = std::static_pointer_cast<UAssetBundleBundle>(shared_from_this());
    if (concrete) return UAssetBundleConcreteAsset::create(assetPath, type, hints, self);
    return UAssetBundleAsset::create(assetPath, type, hints, self);
}

bool UAssetBundleBundle::IsAvailable() const {
    const auto provider = _provider.lock();
    return !_disposed && provider && provider->IsBundleAvailable(*_info);
}

void UAssetBundleBundle::LoadAsset_(host::Routine routine) {
    if (_disposed) return;
    if (const auto provider = _provider.lock()) provider->LoadAsset_(std::move(routine));
}

// The engine bundle is unloaded before the stream it was opened from is closed, and the provider
// is told last. Each member is exchanged for an empty one first, so a repeated call finds nothing
// left to unload or close.
void UAssetBundleBundle::OnRelease() {
    UBundle::OnRelease();
    if (const auto opened = std::exchange(_assetBundle, nullptr)) opened->unload(host::AssetSource::Loaded::Destroy);
    closeQuietly(std::exchange(_stream, nullptr));
    if (const auto provider = std::exchange(_provider, {}).lock()) provider->Unload(*this);
}

// ---- UZipArchiveBundle

UZipArchiveBundle::UZipArchiveBundle(BundleInfoPtr info, ProviderRef provider)
    : UBundle(std::move(info)), _provider(std::move(provider)) {}

// Defined here because the header only forward-declares ZipReader, and destroying the unique_ptr
// needs the complete type.
UZipArchiveBundle::~UZipArchiveBundle() = default;

// Opens the archive within the call, with no routine. If the reader's constructor throws, _zipFile
// stays null and markLoaded is not reached, so Load accepts another stream afterwards.
void UZipArchiveBundle::Load(std::shared_ptr<base::Stream> stream) {
    if (_disposed || _zipFile || _loaded) return;
    if (stream) {
        // A damaged archive throws to the provider, which then fetches it again.
        _zipFile = std::make_unique<common::ZipReader>(std::move(stream));
    } else {
        Loger::Error("bundle {0} has no stream, and completes without content", name());
    }
    markLoaded();
}

AssetPtr UZipArchiveBundle::CreateAsset(std::string_view assetPath, const base::Type*, bool, EAssetHints) {
    if (_disposed) return nullptr;
    return UZipArchiveBundleAsset::create(assetPath, std::static_pointer_cast<UZipArchiveBundle>(shared_from_this()));
}

// Case counts here but not in the two reads below: for an entry "Data/a.txt", "data/A.txt" does
// not exist by this test, yet OpenRead and ReadAllBytes find it.
bool UZipArchiveBundle::Exists(std::string_view filename) const {
    return _zipFile && _zipFile->find(filename, common::ZipReader::Match::Exact).has_value();
}

std::unique_ptr<base::Stream> UZipArchiveBundle::OpenRead(std::string_view filename) const {
    if (!_zipFile) return nullptr;
    const auto index = _zipFile->find(filename, common::ZipReader::Match::IgnoringCase);
    return index ? _zipFile->open(*index) : nullptr;
}

// Nullopt stands both for an archive that is not open and for an entry that is not there. The read
// is given largestFile, 2147483647 bytes, as its limit.
std::optional<base::Bytes> UZipArchiveBundle::ReadAllBytes(std::string_view filename) const {
    if (!_zipFile) return std::nullopt;
    const auto index = _zipFile->find(filename, common::ZipReader::Match::IgnoringCase);
    if (!index) return std::nullopt;
    return _zipFile->read(*index, largestFile);
}

void UZipArchiveBundle::OnRelease() {
    UBundle::OnRelease();
    _zipFile.reset();
    if (const auto provider = std::exchange(_provider, {}).lock()) provider->Unload(*this);
}

// ---- UFileListBundle

UFileListBundle::UFileListBundle(BundleInfoPtr info, ProviderRef provider)
    : UBundle(std::move(info)), _provider(std::move(provider)) {}

// Reads the whole list within the call. The text is a view into the bytes, so they have to outlive
// both the parse and the error message. A parse failure leaves the manifest null but still
// completes the bundle, while an exception from the read itself leaves before markLoaded.
void UFileListBundle::Load(std::shared_ptr<base::Stream> stream) {
    if (_disposed || _loaded) return;
    if (stream) {
        const base::Bytes bytes = stream->readToEnd();
        closeQuietly(stream);
        const std::string_view text = base::asText(bytes);
        try {
            _fileListManifest = std::make_shared<FileListManifest>(base::fromJson<FileListManifest>(text));
        } catch (const std::exception& error) {
            Loger::Error("FileListManifest parse failed: {0}\n{1}", text, error.what());
        }
    } else {
        Loger::Error("bundle {0} has no stream, and completes without content", name());
    }
    markLoaded();
}

AssetPtr UFileListBundle::CreateAsset(std::string_view assetPath, const base::Type*, bool, EAssetHints) {
    if (_disposed) return nullptr;
    return UFileListBundleAsset::create(assetPath, std::static_pointer_cast<UFileListBundle>(shared_from_this()));
}

void UFileListBundle::OnRelease() {
    UBundle::OnRelease();
    // Gives up only the bundle's share of the list; a holder of another shared_ptr to it keeps it
    // alive.
    _fileListManifest.reset();
    if (const auto provider = std::exchange(_provider, {}).lock()) provider->Unload(*this);
}

// ---- asset handles

template <class Bundle>
UBundleAsset<Bundle>::UBundleAsset(std::string_view assetPath, const base::Type* type, std::shared_ptr<Bundle> bundle)
    : UAsset(assetPath, type), _bundle(std::move(bundle)) {
    // Balanced by the RemoveRef in Dispose. Subscribing is left to attach, since shared_from_this
    // does not work until a shared_ptr owns the handle.
    _bundle->AddRef();
}

template <class Bundle>
void UBundleAsset<Bundle>::attach() {
    // The bundle holds a pending handle, so that a load that nobody waits for still completes and is released then.
    _bundle->addCompleted({std::static_pointer_cast<UBundleAsset>(shared_from_this()), &UBundleAsset::onBundleLoaded});
}

// The destructors of the handle classes call this too, and a concrete asset's chain does so twice,
// once for itself and once for its base; the exchange lets only the first call through.
template <class Bundle>
void UBundleAsset<Bundle>::Dispose(bool bManaged) {
    if (std::exchange(_disposed, true)) return;
    // A disposed handle never completes: what waits on it must not own it for good.
    if (!_loaded) abandon();
    UBundle::Callback subscription{this, &UBundleAsset::onBundleLoaded};
    // The job captures copies and does not touch the handle's members, as the handle may be gone
    // when it runs. The subscription goes before the reference, because RemoveRef can release the
    // bundle.
    JobScheduler::DispatchRelease(bManaged,
                                  [bundle = _bundle, subscription = std::move(subscription), assetPath = _assetPath] {
                                      ResourceManager::onAssetClose(assetPath);
                                      bundle->removeCompleted(subscription);
                                      bundle->RemoveRef();
                                  });
}

// The template's members are defined in this source file, so a new kind of bundle needs its own
// line here before handles on it will link elsewhere.
template class UBundleAsset<UAssetBundleBundle>;
template class UBundleAsset<UZipArchiveBundle>;
template class UBundleAsset<UFileListBundle>;

std::shared_ptr<UAssetBundleAsset> UAssetBundleAsset::create(std::string_view assetPath, const base::Type* type,
                                                             EAssetHints hints,
                                                             std::shared_ptr<UAssetBundleBundle> bundle) {
    std::shared_ptr<UAssetBundleAsset> asset(new UAssetBundleAsset(assetPath, type, hints, std::move(bundle)));
    asset->attach();
    return asset;
}

// Loads the text asset synchronously. The type test compares descriptors for identity: no type and
// exactly TextAsset pass. Nullopt means that the bundle has no content, is released, or holds no
// such text.
std::optional<base::Bytes> UAssetBundleAsset::ReadAllBytes() {
    if (_type && _type != &base::typeOf<host::TextAsset>())
        throw base::InvalidCastError(base::format("{0} != TextAsset", _type->fullName()));
    const auto& assetBundle = _bundle->GetAssetBundle();
    if (!assetBundle || _bundle->isReleased()) return std::nullopt;
    std::string path = _assetPath;
    // The data extension is appended only when missing, so a path with it and the same path
    // without it reach the same asset.
    if (!path.ends_with(Manifest::AssetListDataExt)) path += Manifest::AssetListDataExt;
    const auto text = assetBundle->load<host::TextAsset>(path);
    if (!text) return std::nullopt;
    return base::toBytes(text->bytes());
}

bool UAssetBundleAsset::IsAvailable() const { return !_bundle->isReleased() && _bundle->IsAvailable(); }

// No object is loaded for this handle, so it completes with the bundle, even one without content.
void UAssetBundleAsset::OnBundleLoaded(const BundlePtr&) {
    if (!_disposed) Complete();
}

std::shared_ptr<UAssetBundleConcreteAsset> UAssetBundleConcreteAsset::create(
    std::string_view assetPath, const base::Type* type, EAssetHints hints, std::shared_ptr<UAssetBundleBundle> bundle) {
    std::shared_ptr<UAssetBundleConcreteAsset> asset(
        new UAssetBundleConcreteAsset(assetPath, type, hints, std::move(bundle)));
    asset->attach();
    return asset;
}

// Sprites are loaded as a set, which is what fills _objects and lets GetObjectWithName pick one of
// them by name.
bool UAssetBundleConcreteAsset::wantsSubAssets() const { return _type == &base::typeOf<host::gfx::Sprite>(); }

void UAssetBundleConcreteAsset::OnBundleLoaded(const BundlePtr&) {
    const auto& assetBundle = _bundle->GetAssetBundle();
    // Without an engine bundle there is nothing to load from, so the handle completes with no
    // object.
    if (_disposed || !assetBundle) {
        Complete();
        return;
    }
    if ((static_cast<int>(_hints) & static_cast<int>(EAssetHints::Synchronized)) != 0)
        LoadSync_(*assetBundle);
    else
        _bundle->LoadAsset_(
            LoadAsync_(std::static_pointer_cast<UAssetBundleConcreteAsset>(shared_from_this()), assetBundle));
}

void UAssetBundleConcreteAsset::LoadSync_(host::Bundle& assetBundle) {
    if (_disposed) return;
    if (wantsSubAssets()) {
        _objects = assetBundle.loadWithSubAssets(_assetPath);
        // The first of the set stands as the main object: with three sprites loaded, _objects
        // holds all three and _object is the first.
        _object = _objects.empty() ? nullptr : _objects.front();
    } else if (!assetBundle.isSceneBundle()) {
        // For a scene bundle this is skipped, and the handle completes with _object unset.
        _object = assetBundle.load(_assetPath, _type);
    }
    Complete();
}

// Both arguments are held by value, so the handle and the engine bundle outlive the waits. Dispose
// can come in during a wait, hence the test after each yield: a disposed handle takes no result
// and does not complete here.
host::Routine UAssetBundleConcreteAsset::LoadAsync_(std::shared_ptr<UAssetBundleConcreteAsset> self,
                                                    std::shared_ptr<host::Bundle> assetBundle) {
    if (self->_disposed) co_return;
    if (assetBundle->isSceneBundle()) {
        self->Complete();
        co_return;
    }
    if (self->wantsSubAssets()) {
        const auto request = assetBundle->loadWithSubAssetsAsync(self->_assetPath);
        co_yield request;
        if (self->_disposed) co_return;
        self->_objects = request->result;
        self->_object = self->_objects.empty() ? nullptr : self->_objects.front();
    } else {
        const auto request = assetBundle->loadAsync(self->_assetPath, self->_type);
        co_yield request;
        if (self->_disposed) co_return;
        self->_object = request->result;
    }
    self->Complete();
}

// An empty name gives the main object without a type test. Other names are looked up in _objects,
// which is filled only for a Sprite request, so for other types they give null. The dynamic type
// must equal the requested one, so an object of a derived type, or a texture sharing a sprite's
// name, is passed over.
host::Ref<host::Object> UAssetBundleConcreteAsset::GetObjectWithName(std::string_view name) const {
    if (name.empty()) return _object;
    for (const auto& object : _objects)
        if (object && object->name() == name && (!_type || &object->dynamicType() == _type)) return object;
    return nullptr;
}

std::shared_ptr<UZipArchiveBundleAsset> UZipArchiveBundleAsset::create(std::string_view assetPath,
                                                                       std::shared_ptr<UZipArchiveBundle> bundle) {
    std::shared_ptr<UZipArchiveBundleAsset> asset(new UZipArchiveBundleAsset(assetPath, nullptr, std::move(bundle)));
    asset->attach();
    return asset;
}

std::optional<base::Bytes> UZipArchiveBundleAsset::ReadAllBytes() {
    if (_disposed) return std::nullopt;
    return _bundle->ReadAllBytes(_assetPath);
}

std::unique_ptr<base::Stream> UZipArchiveBundleAsset::OpenRead() {
    if (_disposed) return nullptr;
    return _bundle->OpenRead(_assetPath);
}

// False until the archive is open, since Exists needs the reader, and the case of the path has to
// match.
bool UZipArchiveBundleAsset::IsAvailable() const { return !_disposed && _bundle->Exists(_assetPath); }

void UZipArchiveBundleAsset::OnBundleLoaded(const BundlePtr&) {
    if (!_disposed) Complete();
}

std::shared_ptr<UFileListBundleAsset> UFileListBundleAsset::create(std::string_view assetPath,
                                                                   std::shared_ptr<UFileListBundle> bundle) {
    std::shared_ptr<UFileListBundleAsset> asset(new UFileListBundleAsset(assetPath, nullptr, std::move(bundle)));
    asset->attach();
    return asset;
}

base::Value UFileListBundleAsset::GetValue() const { return base::Value(manifest()); }

const std::shared_ptr<FileListManifest>& UFileListBundleAsset::manifest() const { return _bundle->manifest(); }

// BundleAssetProvider::IsAssetAvailable singles this type out before asking and answers from the
// bundle instead. Other code that asks handles of mixed kinds has to do the same.
bool UFileListBundleAsset::IsAvailable() const {
    throw base::NotImplementedError("A file list cannot tell whether it is available");
}

void UFileListBundleAsset::OnBundleLoaded(const BundlePtr&) {
    if (!_disposed) Complete();
}

// ---- ZipFileSystem

std::shared_ptr<ZipFileSystem> ZipFileSystem::create(std::shared_ptr<UZipArchiveBundle> bundle) {
    std::shared_ptr<ZipFileSystem> files(new ZipFileSystem(std::move(bundle)));
    // The subscription is weak, unlike that of an asset handle: a pending file system that its
    // users drop is destroyed without waiting for the bundle.
    files->_bundle->addCompleted({std::weak_ptr(files), &ZipFileSystem::OnBundleLoaded});
    return files;
}

ZipFileSystem::ZipFileSystem(std::shared_ptr<UZipArchiveBundle> bundle) : _bundle(std::move(bundle)) {
    _bundle->AddRef();
}

// Follows the same order as a handle's Dispose, subscription first and reference second, on copies
// that outlive this object.
ZipFileSystem::~ZipFileSystem() {
    _disposed = true;
    UBundle::Callback subscription{this, &ZipFileSystem::OnBundleLoaded};
    JobScheduler::DispatchRelease(false, [bundle = _bundle, subscription = std::move(subscription)] {
        bundle->removeCompleted(subscription);
        bundle->RemoveRef();
    });
}

void ZipFileSystem::OnBundleLoaded(const BundlePtr&) {
    if (!_disposed) Complete();
}

}  // namespace ovix::resource::Talvor
