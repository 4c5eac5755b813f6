#include "host/gui/loader.h"

#include "host/assets/asset_folder.h"
#include "host/assets/asset_source.h"

namespace host::gui {
namespace {

LoaderFactory& loaderFactory() {
    static LoaderFactory factory;
    return factory;
}

}  // namespace

NTexture::NTexture(Ref<gfx::Texture> whole) : texture(std::move(whole)) {
    if (texture) region = Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

void Loader::setUrl(std::string url) {
    if (url == _url || isDisposed()) return;
    _url = std::move(url);
    _texture.reset();
    _failed = false;
    if (!_url.empty()) loadExternal();
}

void Loader::loadExternalStock() {
    const std::string_view path = std::string_view(_url).substr(_url.starts_with('/') ? 1 : 0);
    const Ref<gfx::Texture> texture =
        builtinResources().contains(path) ? builtinResources().load<gfx::Texture>(path) : Ref<gfx::Texture>();
    if (texture)
        onExternalLoadSuccess(std::make_shared<NTexture>(texture));
    else
        onExternalLoadFailed();
}

void Loader::onExternalLoadSuccess(std::shared_ptr<NTexture> texture) {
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

std::shared_ptr<Loader> newLoader() {
    if (const LoaderFactory& factory = loaderFactory()) return factory();
    return std::make_shared<Loader>();
}

}  // namespace host::gui
