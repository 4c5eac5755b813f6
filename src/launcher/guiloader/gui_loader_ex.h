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

}  // namespace GuiExt
