#pragma once

#include <memory>
#include <string>

#include "host/gfx/camera.h"
#include "launcher/guiloader/ui_asset_mgr.h"
#include "launcher/guiloader/ui_loader.h"

namespace ILBridge {

/// The GUI asset cache, the loaders and the stage camera for the hot-update code. Main thread.
class UIAssetMgrBridge {
public:
    static inline bool initPipelineEnv = false;

    /// Sets the stage camera up and gives the toolkit its resource callback.
    static void initUI();
    /// Once until `recycleUI`.
    static void initUIPipelineEnv(const host::Ref<host::gfx::Camera>& camera);
    static void recycleUI() { initPipelineEnv = false; }
    static void updatePipelineEnv(const host::Ref<host::gfx::Camera>& camera);
    /// The first camera is not read; without a GUI camera the stage camera is taken.
    static void updatePipelineEnv2Camera(const host::Ref<host::gfx::Camera>& mainCamera,
                                         const host::Ref<host::gfx::Camera>& guiCamera);
    static void setDefaultFont(const std::string& fontName);
    /// "fnt" asks for a font, "img" a texture, anything else a text asset; `type` is not read.
    static std::shared_ptr<GuiExt::UIAsset> loadUIAsset(const std::string& assetPath, const std::string& packPath,
                                                        int type, const std::string& typeName,
                                                        const std::string& pkgName, GuiExt::UIAsset::Callback cb);
    static void addLoader(const std::shared_ptr<GuiExt::UILoader>& loader);
    static std::shared_ptr<GuiExt::UILoader> getLoader(const std::string& pkgName);
    /// The loaded object of the cached asset of that path, or null; never starts a load.
    static host::Ref<host::Object> loadResource(const std::string& name, const std::string& extension,
                                                const base::Type* type);
    /// What `loadUIAsset` asks for under a type name.
    static const base::Type* assetTypeOf(const std::string& typeName);
};

}  // namespace ILBridge
