#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/value.h"
#include "host/scene/object.h"
#include "resource/core/callback_queue.h"

namespace ovix::resource {

class UAsset;
using AssetPtr = std::shared_ptr<UAsset>;

enum class EAssetHints {
    None = 0,
    Synchronized = 1,  ///< Finish the load before the handle is returned, where the back end can.
};

/// The handle of one asset. Whoever uses the object holds the handle: dropping it releases the asset, as `Dispose`
/// does. It completes once, also when the load fails, and a pending load keeps it alive until then. Main thread.
///
/// A kind's destructor calls its own `Dispose(false)`, which hands the work to `JobScheduler::DispatchRelease`.
class UAsset : public std::enable_shared_from_this<UAsset> {
public:
    using Callback = base::Delegate<void(const AssetPtr&)>;
    using Objects = std::vector<host::Ref<host::Object>>;

    UAsset(const UAsset&) = delete;
    UAsset& operator=(const UAsset&) = delete;
    virtual ~UAsset() = default;

    const std::string& assetPath() const { return _assetPath; }
    bool isAlive() const { return !_disposed; }
    /// The load has ended, with or without an object.
    bool isLoaded() const { return _loaded; }
    bool isValid() const { return IsValid(); }
    bool isAvailable() const { return IsAvailable(); }

    /// The `completed` event. Callbacks run once, in order, and what they throw is logged. On a loaded handle the
    /// callback runs at once, and what it throws reaches the caller.
    void addCompleted(Callback callback);
    void removeCompleted(const Callback& callback) { _callbacks.remove(callback); }

    /// The object, or the sub-asset of that name. A disposed handle logs an error and gives none.
    host::Ref<host::Object> GetObject(std::string_view name = {}) const;
    /// Throws InvalidCastError when the asset was requested with a type that is not exactly T.
    template <class T>
    host::Ref<T> GetObject(std::string_view name = {}) const {
        requireType(base::typeOf<T>());
        return GetObject(name).template as<T>();
    }

    virtual host::Ref<host::Object> GetObjectWithName(std::string_view) const { return _object; }
    virtual const Objects& GetObjects() const { return _emptyObjects; }
    /// The raw bytes of a file-like asset.
    virtual std::optional<base::Bytes> ReadAllBytes() = 0;
    virtual base::Value GetValue() const { return {}; }

    /// Releases the asset now, for every holder of this handle. A second call does nothing.
    void Dispose() { Dispose(true); }

    /// For a provider that closes and will never complete this load: drops the waiting callbacks, which may own what
    /// owns the handle.
    void abandon() { _callbacks.clear(); }

protected:
    /// `type` is null when the caller asked for none.
    UAsset(std::string_view assetPath, const base::Type* type) : _assetPath(assetPath), _type(type) {}

    virtual bool IsValid() const { return true; }
    virtual bool IsAvailable() const { return false; }
    /// `bManaged` is false when the handle was dropped.
    virtual void Dispose(bool bManaged) = 0;

    /// Marks the handle loaded and runs the callbacks. A second call does nothing. Not for a constructor.
    void Complete();

    static inline const Objects _emptyObjects;

    const std::string _assetPath;
    const base::Type* const _type;
    host::Ref<host::Object> _object;
    bool _disposed = false;
    bool _loaded = false;

private:
    void requireType(const base::Type& type) const;

    CallbackQueue<const AssetPtr&> _callbacks;
};

/// The handle of a path that cannot be served. It is complete from the start, and has nothing to release.
class UFailureAsset final : public UAsset {
public:
    UFailureAsset(std::string_view assetPath, const base::Type* type) : UAsset(assetPath, type) { _loaded = true; }

    using UAsset::Dispose;
    std::optional<base::Bytes> ReadAllBytes() override { return std::nullopt; }

private:
    bool IsValid() const override { return false; }
    void Dispose(bool) override {}
};

/// The root list: the handles on it stay alive though nobody else holds them.
namespace Helpers {

void AddToRoot(AssetPtr asset);
/// Removes the first occurrence.
void RemoveFromRoot(const AssetPtr& asset);
void RemoveAll();

}  // namespace Helpers
}  // namespace ovix::resource
