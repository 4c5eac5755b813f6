/*
 * Loads what image and scene object loaders show, and makes those loaders through factories that
 * can be replaced. A new address or content item first drops the old content and then calls a
 * virtual load hook, which a derived loader may override. Once a loader is disposed, its setters
 * for these and the load completions do nothing.
 */
#include "host/gui/loader.h"

#include "base/immortal.h"
#include "host/assets/asset_folder.h"
#include "host/assets/asset_source.h"

namespace host::gui {
namespace {

LoaderFactory& loaderFactory() {
    static base::Immortal<LoaderFactory> factory;
    return *factory;
}

Loader3DFactory& loader3DFactory() {
    static base::Immortal<Loader3DFactory> factory;
    return *factory;
}

}  // namespace

NTexture::NTexture(Ref<gfx::Texture> whole) : texture(std::move(whole)) {
    // With a null texture the region keeps its default.
    if (texture) region = Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

void Loader::setUrl(std::string url) {
    // An empty address always clears, since what is shown may have come without one.
    if ((url == _url && !url.empty()) || isDisposed()) return;
    _url = std::move(url);
    // The old state is cleared before the load, since the load may complete within the call and
    // set the new one.
    _texture.reset();
    _failed = false;
    if (!_url.empty()) loadExternal();
}

void Loader::setTexture(std::shared_ptr<NTexture> texture) {
    if (isDisposed()) return;
    // With the address forgotten, a later setUrl with the same one loads again instead of
    // returning early.
    _url.clear();
    _texture = std::move(texture);
    _failed = false;
}

void Loader::loadExternalStock() {
    // Drops a single leading slash: "/ui/a.png" becomes "ui/a.png". The view points into _url,
    // which must stay unchanged while it is in use.
    const std::string_view path = std::string_view(_url).substr(_url.starts_with('/') ? 1 : 0);
    const Ref<gfx::Texture> texture =
        builtinResources().contains(path) ? builtinResources().load<gfx::Texture>(path) : Ref<gfx::Texture>();
    if (texture)
        onExternalLoadSuccess(std::make_shared<NTexture>(texture));
    else
        onExternalLoadFailed();
}

void Loader::onExternalLoadSuccess(std::shared_ptr<NTexture> texture) {
    // A load that an extension finishes late may arrive after disposal and must not bring a
    // texture back.
    if (isDisposed()) return;
    _texture = std::move(texture);
    _failed = false;
}

void Loader::onExternalLoadFailed() {
    if (isDisposed()) return;
    _texture.reset();
    _failed = true;
}

void Loader::onDispose() { _texture.reset(); }

void setLoaderExtension(LoaderFactory factory) { loaderFactory() = std::move(factory); }

void Loader3D::setContentItem(std::shared_ptr<const ContentItem> item) {
    if (isDisposed()) return;
    // Freed while _item is still the old one, so that an overriding freeContent can see what it
    // frees; loadContent then sees the new one.
    if (_item) freeContent();
    _item = std::move(item);
    if (_item) loadContent();
}

void Loader3D::setWrapTarget(Ref<SceneObject> target, bool) {
    _wrapTarget = std::move(target);
    // The target is attached only if the content object exists by now, so a load hook has to make
    // that first.
    if (_wrapTarget && _content) _wrapTarget->transform().setParent(&_content->transform(), Keep::LocalPose);
}

void Loader3D::loadContent() {
    // The object is made once and reused for later items.
    if (!_content) _content = SceneObject::create("GoWrapper");
}

void Loader3D::onDispose() {
    // The hook runs before the item and the content object go, as it may need both.
    if (_item) freeContent();
    _item.reset();
    if (_content) destroy(_content);
}

void setLoader3DExtension(Loader3DFactory factory) { loader3DFactory() = std::move(factory); }

std::shared_ptr<Loader3D> newLoader3D() {
    // An empty function counts as false, so without an extension the stock loader is made.
    if (const Loader3DFactory& factory = loader3DFactory()) return factory();
    return std::make_shared<Loader3D>();
}

std::shared_ptr<Loader> newLoader() {
    if (const LoaderFactory& factory = loaderFactory()) return factory();
    return std::make_shared<Loader>();
}

}  // namespace host::gui
