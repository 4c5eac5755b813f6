#include "launcher/guiloader/gui_loader_ex.h"

#include "host/gfx/sprite.h"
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
    if (path.find('.', slash == std::string::npos ? 0 : slash) == std::string::npos) path += ".png";
    if (!ResourceManager::IsAssetExists(path)) {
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

}  // namespace GuiExt
