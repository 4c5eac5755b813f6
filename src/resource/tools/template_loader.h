#pragma once

#include "host/scene/behaviour.h"
#include "resource/core/asset.h"

namespace ovix::resource {

/// Loads one object template and instantiates it under its own scene object, at the origin of that object. It keeps
/// the template's handle while it lives. Main thread.
class TemplateLoader : public host::Behaviour {
public:
    using Callback = base::Delegate<void(const host::Ref<TemplateLoader>&)>;

    /// On a new scene object named "Template Loader".
    static host::Ref<TemplateLoader> Load(std::string_view assetPath);
    static host::Ref<TemplateLoader> Load(const host::Ref<host::SceneObject>& owner, std::string_view assetPath);

    /// None until loaded, and for a template that failed to load.
    const host::Ref<host::SceneObject>& target() const { return _target; }
    bool isLoaded() const { return _loaded; }

    /// The `completed` event. Callbacks run once, in order, unshielded; at once once loaded.
    void addCompleted(Callback callback);
    void removeCompleted(const Callback& callback) { _callbacks.remove(callback); }

    /// Destroys the loader's scene object after that many seconds of game time.
    host::Ref<TemplateLoader> DestroyAfter(float seconds);

    static void describe(base::TypeBuilder<TemplateLoader>& type);

protected:
    void onDestroy() override { dropAsset(); }

private:
    void load(std::string_view assetPath);
    UAsset::Callback templateCallback() { return {host::Ref<TemplateLoader>(this), &TemplateLoader::onTemplateLoaded}; }
    void onTemplateLoaded(const AssetPtr& asset);
    void dropAsset();

    AssetPtr _asset;
    bool _loaded = false;
    host::Ref<host::SceneObject> _target;
    CallbackQueue<const host::Ref<TemplateLoader>&> _callbacks;
};

}  // namespace ovix::resource
