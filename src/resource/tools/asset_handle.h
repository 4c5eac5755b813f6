#pragma once

#include "host/scene/behaviour.h"
#include "resource/core/asset.h"

namespace ovix::resource {

/// Keeps an asset handle referenced for as long as its scene object lives, and optionally destroys the object after a
/// time to live. Main thread.
class AssetHandle : public host::Behaviour {
public:
    /// `ttl` in seconds of game time; 0 or less keeps the object.
    static host::Ref<AssetHandle> Attach(const host::Ref<host::SceneObject>& owner, AssetPtr asset, float ttl = 0);
    /// A copy of the asset's scene object that holds the asset; none when the asset's object is no scene object.
    static host::Ref<host::SceneObject> CreateInstance(const AssetPtr& asset, float ttl = 0);

    const AssetPtr& asset() const { return _asset; }

    static void describe(base::TypeBuilder<AssetHandle>& type);

protected:
    void onDestroy() override { _asset = nullptr; }

private:
    AssetPtr _asset;
};

/// Keeps a data asset, set in the editor, referenced while its object lives.
class ObjectHolding : public host::Behaviour {
public:
    host::Ref<host::Object> data;

    static void describe(base::TypeBuilder<ObjectHolding>& type);
};

namespace Helpers {

/// Waits `seconds` of game time, then destroys the object.
host::Routine DestroyAfter(host::Ref<host::SceneObject> object, float seconds);

}  // namespace Helpers
}  // namespace ovix::resource
