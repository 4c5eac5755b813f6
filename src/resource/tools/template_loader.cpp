/*
 * Loads a template asset and places a copy of it under the loader's own object. Load adds the
 * component and requests the asset; its completion calls onTemplateLoaded, which creates the
 * target and then runs the waiting callbacks, also when there is no template. Destroying the
 * loader drops the asset and its pending callback.
 */
#include "resource/tools/template_loader.h"

#include "base/type_builder.h"
#include "common/core/loger.h"
#include "resource/core/resource_manager.h"
#include "resource/tools/asset_handle.h"

namespace ovix::resource {

host::Ref<TemplateLoader> TemplateLoader::Load(std::string_view assetPath) {
    return Load(host::SceneObject::create("Template Loader"), assetPath);
}

host::Ref<TemplateLoader> TemplateLoader::Load(const host::Ref<host::SceneObject>& owner, std::string_view assetPath) {
    const host::Ref<TemplateLoader> loader = owner->addComponent<TemplateLoader>();
    loader->load(assetPath);
    return loader;
}

void TemplateLoader::load(std::string_view assetPath) {
    // The handle is stored before the callback is added, so dropAsset can find it whenever the
    // loader goes.
    _asset = ResourceManager::LoadAsset(assetPath);
    _asset->addCompleted(templateCallback());
}

void TemplateLoader::onTemplateLoaded(const AssetPtr& asset) {
    const auto original = asset->GetObject().as<host::SceneObject>();
    if (!original) {
        // Without a template there is nothing to wait for: the loader completes with no target.
        Loger::Error("TemplateLoader({0}): the template did not load", asset->assetPath());
    } else {
        _target = host::instantiate(original, &transform());
        host::Transform& placed = _target->transform();
        // The copy brings the template's own local pose, which is reset to the loader's origin.
        placed.setLocalPosition(host::Vec3(0));
        placed.setLocalRotation(host::Quat(1, 0, 0, 0));
        placed.setLocalScale(host::Vec3(1));
    }
    // The flag is set before the callbacks run, so one that calls addCompleted finds the loader
    // already loaded. A repeated completion does not run them again.
    if (std::exchange(_loaded, true)) return;
    _callbacks.run(host::Ref<TemplateLoader>(this));
}

void TemplateLoader::addCompleted(Callback callback) {
    _callbacks.runOrAdd(_loaded, std::move(callback), host::Ref<TemplateLoader>(this));
}

host::Ref<TemplateLoader> TemplateLoader::DestroyAfter(float seconds) {
    // This destroys the whole scene object, including one that the caller passed to Load.
    startRoutine(Helpers::DestroyAfter(&sceneObject(), seconds));
    return this;
}

void TemplateLoader::dropAsset() {
    // Emptying the field first makes a second call harmless. The callback is removed so that a
    // late completion does not reach a destroyed loader.
    if (const AssetPtr asset = std::exchange(_asset, nullptr)) asset->removeCompleted(templateCallback());
}

void TemplateLoader::describe(base::TypeBuilder<TemplateLoader>& type) { type.extends<host::Behaviour>(); }

host::Ref<TemplateLoader> ResourceManager::Instantiate(std::string_view assetPath) {
    return TemplateLoader::Load(assetPath);
}

}  // namespace ovix::resource
