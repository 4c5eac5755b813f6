/*
 * Fetches GUI images and skeletal animations through ResourceManager and hands the results to the
 * toolkit. Both loaders keep their asset handles as members, because a load may complete at once
 * or only after the loader has moved on. The kept handles decide what an answer is worth: an image
 * must come from the current one, and an animation is built when its three handles are all loaded.
 */
#include "launcher/guiloader/gui_loader_ex.h"

#include "base/format.h"
#include "base/text.h"
#include "host/app/log.h"
#include "host/assets/asset.h"
#include "host/gfx/sprite.h"
#include "host/gui/skeletal.h"
#include "resource/core/resource_manager.h"

namespace GuiExt {

using ovix::resource::AssetPtr;
using ovix::resource::ResourceManager;

void TextureLoaderEx::loadExternal() {
    if (url().starts_with("/static/")) {
        loadExternalStock();
        return;
    }
    std::string path = "Assets/data/UIImg/" + url();
    const std::size_t slash = path.rfind('/');
    // Only a dot after the last slash counts as an extension: "v1.2/sword" becomes
    // "v1.2/sword.png", while "icons/sword.jpg" stays as it is.
    if (path.find('.', slash == std::string::npos ? 0 : slash) == std::string::npos) path += ".png";
    if (!ResourceManager::IsAssetExists(path)) {
        // With the handle gone, a late answer to an earlier request no longer matches in onLoaded.
        _handle.reset();
        onExternalLoadFailed();
        return;
    }
    const std::weak_ptr<host::gui::Widget> weakSelf = weak_from_this();
    const std::string requestedUrl = url();
    // The handle is kept before its completion can run, so that an answer at once also counts.
    _handle = ResourceManager::LoadAsset(path);
    _handle->addCompleted([weakSelf, requestedUrl](const AssetPtr& handle) {
        if (const auto self = std::static_pointer_cast<TextureLoaderEx>(weakSelf.lock()))
            self->onLoaded(handle, requestedUrl);
    });
}

void TextureLoaderEx::onLoaded(const AssetPtr& handle, const std::string& requestedUrl) {
    // An outdated answer is dropped without reporting failure, which would otherwise hit the newer
    // request.
    if (!handle || handle != _handle || requestedUrl != url() || !handle->isValid() || isDisposed()) return;
    const host::Ref<host::Object> object = handle->GetObject();
    if (const auto sprite = object.as<host::gfx::Sprite>())
        onExternalLoadSuccess(std::make_shared<host::gui::NTexture>(*sprite));
    else if (const auto texture = object.as<host::gfx::Texture>())
        onExternalLoadSuccess(std::make_shared<host::gui::NTexture>(texture));
    else
        onExternalLoadFailed();
}

void TextureLoaderEx::onDispose() {
    Loader::onDispose();
    _handle.reset();
}

void Loader3DEx::loadContent() {
    Loader3D::loadContent();
    // What remains is a prefix, not always a bare folder: "fx\hero.skel.bytes" gives "fx/hero.",
    // and from it "fx/hero.atlas.txt" and "fx/hero.png".
    const std::string folder = base::replaceAll(base::replaceAll(contentItem()->file, "\\", "/"), "skel.bytes", "");
    // Weak, since the handles that hold the step are held by this loader.
    if (!_buildStep)
        _buildStep = ovix::resource::UAsset::Callback(
            std::weak_ptr<Loader3DEx>(std::static_pointer_cast<Loader3DEx>(shared_from_this())), &Loader3DEx::build);
    // Reset before the completions are added, since build may run from within addCompleted and
    // would return at once on an old true.
    _built = false;
    // Each handle is kept before its completion can run, so that the last one to arrive finds all three.
    for (const auto& [handle, suffix] :
         {std::pair{&_skeleton, "skel.bytes"}, {&_atlas, "atlas.txt"}, {&_texture, "png"}})
        *handle = ResourceManager::LoadAsset(folder + suffix);
    for (const AssetPtr* handle : {&_skeleton, &_atlas, &_texture}) (*handle)->addCompleted(_buildStep);
    // The shift adds to the current position, so it is done once per loader and not again on a
    // reload. A loader of 200 by 100 moves its content by +100 and -50.
    if (!_offsetDone) {
        _offsetDone = true;
        host::Transform& place = content()->transform();
        place.setLocalPosition(place.localPosition() + host::Vec3{width / 2, -height / 2, 0});
    }
}

void Loader3DEx::build(const AssetPtr&) {
    if (_built) return;
    // Each of the three completions comes here, and the early ones leave because another file is
    // still out. If a file fails, nothing is built.
    for (const AssetPtr* handle : {&_skeleton, &_atlas, &_texture})
        if (!*handle || !(*handle)->isValid() || !(*handle)->isLoaded() || !(*handle)->GetObject()) return;
    // Set before the attempt, so that a build that threw is not tried again by a further
    // completion.
    _built = true;
    try {
        const host::TextAsset& atlasText = base::deref(_atlas->GetObject().as<host::TextAsset>().get(), "atlas text");
        const host::TextAsset& skeleton = base::deref(_skeleton->GetObject().as<host::TextAsset>().get(), "skeleton");
        const auto atlas = std::make_shared<host::gui::SkeletonAtlas>(
            atlasText.text(), _texture->GetObject().as<host::gfx::Texture>(), host::gfx::Shader::find("GUI/Skeleton"));
        const auto data = std::make_shared<host::gui::SkeletonData>(skeleton.bytes(), atlas, 1.0f);
        const host::Ref<host::gui::SkeletonAnimation> animation =
            host::gui::SkeletonAnimation::newSkeletonAnimationObject(data);
        // Kept before the remaining steps, so that freeContent can destroy the object even if one
        // of them throws.
        _animation = &animation->sceneObject();
        setWrapTarget(_animation, false);
        animation->play("animation");
    } catch (const std::exception& error) {
        host::logError(
            base::format("Loader3DEx: can't build {0}: {1}", contentItem() ? contentItem()->file : "", error.what()));
    }
}

void Loader3DEx::freeContent() {
    Loader3D::freeContent();
    for (AssetPtr* handle : {&_skeleton, &_atlas, &_texture}) {
        // The same stored callback that loadContent added is taken off, so a load still under way
        // does not come back to build.
        if (*handle) (*handle)->removeCompleted(_buildStep);
        handle->reset();
    }
    if (_animation) host::destroy(_animation);
    _animation = {};
}

}  // namespace GuiExt
