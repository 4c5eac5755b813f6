#pragma once

#include <string>

#include "host/gui/loader.h"
#include "resource/core/asset.h"

namespace GuiExt {

/// The toolkit's image loader for the game's own images: an address names a file under "Assets/data/UIImg/", loaded
/// through the resource facade. Addresses under "/static/" keep the toolkit's own loading. Main thread.
class TextureLoaderEx : public host::gui::Loader {
protected:
    void loadExternal() override;
    void onDispose() override;

private:
    /// Only the handle that is kept, for the address that it was requested for, counts.
    void onLoaded(const ovix::resource::AssetPtr& handle, const std::string& requestedUrl);

    ovix::resource::AssetPtr _handle;
};

/// The toolkit's 3D loader for skeletal animations: a content item's file "<folder>skel.bytes" comes with
/// "<folder>atlas.txt" and "<folder>png", all through the resource facade. Once all three are in, the animation is
/// built, once per load, and plays "animation". Main thread.
class Loader3DEx : public host::gui::Loader3D {
public:
    const host::Ref<host::SceneObject>& animation() const { return _animation; }

protected:
    void loadContent() override;
    void freeContent() override;

private:
    void build(const ovix::resource::AssetPtr& handle);

    ovix::resource::AssetPtr _skeleton, _atlas, _texture;
    ovix::resource::UAsset::Callback _buildStep;
    host::Ref<host::SceneObject> _animation;
    bool _offsetDone = false;
    bool _built = false;  ///< For the current load.
};

}  // namespace GuiExt
