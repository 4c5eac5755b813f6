/*
 * Connects the GUI toolkit to the asset cache and the render pipeline. `initUI` sets the camera up
 * once and installs the hooks through which the toolkit asks for resources and creates its
 * loaders. Assets enter the cache through `loadUIAsset`; when the toolkit later asks for one,
 * `loadResource` only looks there, so the load has to come first.
 */
#include "launcher/bridges/ui_asset_mgr_bridge.h"

#include "base/type_builder.h"
#include "host/assets/asset.h"
#include "host/gfx/texture.h"
#include "host/gui/loader.h"
#include "host/gui/root.h"
#include "host/scene/scene.h"
#include "launcher/guiloader/gui_loader_ex.h"
#include "render/pipeline/ui_helper.h"
#include "resource/core/asset.h"

namespace ILBridge {

void UIAssetMgrBridge::initUI() {
    // Does nothing when the pipeline was set up earlier, with whatever camera that call gave. The
    // hooks below are installed in either case.
    initUIPipelineEnv(nullptr);
    GuiExt::ActionHelper::s_cb = &UIAssetMgrBridge::loadResource;
    // The toolkit gets a factory and not an object, so each call of it makes a separate loader.
    host::gui::setLoaderExtension([] { return std::make_shared<GuiExt::TextureLoaderEx>(); });
    host::gui::setLoader3DExtension([] { return std::make_shared<GuiExt::Loader3DEx>(); });
}

void UIAssetMgrBridge::initUIPipelineEnv(const host::Ref<host::gfx::Camera>& camera) {
    if (initPipelineEnv) return;
    updatePipelineEnv(camera);
    // Set only after the update, so an update that throws leaves the flag false and the next call
    // tries again. `updatePipelineEnv` does not look at the flag and can be called at any time to
    // change the camera.
    initPipelineEnv = true;
}

void UIAssetMgrBridge::updatePipelineEnv(const host::Ref<host::gfx::Camera>& camera) {
    updatePipelineEnv2Camera(host::gfx::Camera::main(), camera);
}

void UIAssetMgrBridge::updatePipelineEnv2Camera(const host::Ref<host::gfx::Camera>& mainCamera,
                                                const host::Ref<host::gfx::Camera>& guiCamera) {
    ovix::render::Engine::util::UIHelper::updatePipelineEnv2Camera(mainCamera, guiCamera, true);
}

void UIAssetMgrBridge::setDefaultFont(const std::string& fontName) { host::gui::Root::inst().defaultFont = fontName; }

// The names are compared by case, so "IMG" gives the text type and not the texture.
const base::Type* UIAssetMgrBridge::assetTypeOf(const std::string& typeName) {
    if (typeName == "fnt") return &base::typeOf<host::FontAsset>();
    if (typeName == "img") return &base::typeOf<host::gfx::Texture>();
    return &base::typeOf<host::TextAsset>();
}

std::shared_ptr<GuiExt::UIAsset> UIAssetMgrBridge::loadUIAsset(const std::string& assetPath,
                                                               const std::string& packPath, int,
                                                               const std::string& typeName, const std::string& pkgName,
                                                               GuiExt::UIAsset::Callback cb) {
    // The type name goes along twice, as the type it stands for and as the text itself.
    return GuiExt::UIAssetMgr::Instance().loadUIAsset(assetPath, packPath, assetTypeOf(typeName), typeName, pkgName,
                                                      std::move(cb));
}

void UIAssetMgrBridge::addLoader(const std::shared_ptr<GuiExt::UILoader>& loader) {
    GuiExt::UILoaderMgr::Instance().addLoader(loader);
}

std::shared_ptr<GuiExt::UILoader> UIAssetMgrBridge::getLoader(const std::string& pkgName) {
    return GuiExt::UILoaderMgr::Instance().getLoader(pkgName);
}

host::Ref<host::Object> UIAssetMgrBridge::loadResource(const std::string& name, const std::string& extension,
                                                       const base::Type*) {
    // The two parts are joined without a separator, so the extension must bring its own dot:
    // "ui/a" and ".png" look for "ui/a.png". The path must equal the one under which the asset is
    // cached.
    const auto asset = GuiExt::UIAssetMgr::Instance().getUIAsset(name + extension, false);
    // A cached asset may have no `assetRef`, so both are tested before the object is taken. The
    // requested type is not compared with what is returned.
    return asset && asset->assetRef ? asset->assetRef->GetObject() : nullptr;
}

}  // namespace ILBridge
