#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/gfx/sprite.h"
#include "host/gfx/texture.h"
#include "host/gui/widget.h"

namespace host::gui {

/// What an image loader shows: a texture, or the part of one that a sprite covers.
struct NTexture {
    Ref<gfx::Texture> texture;
    Rect region;  ///< In texels; the whole texture when it was made from one.

    explicit NTexture(Ref<gfx::Texture> whole);
    explicit NTexture(const gfx::Sprite& sprite) : texture(sprite.texture), region(sprite.rect) {}
};

/// Shows an image from an address. An address that no package item names is an external load, which an extension
/// may take over; its completion comes through `onExternalLoadSuccess` or `onExternalLoadFailed`. Main thread.
class Loader : public Widget {
public:
    const std::string& url() const { return _url; }
    /// A new address drops what is shown and loads again; an empty one shows nothing.
    void setUrl(std::string url);

    const std::shared_ptr<NTexture>& texture() const { return _texture; }
    bool loadFailed() const { return _failed; }

protected:
    /// The external load. The stock form reads the address, without its leading slash, from the built-in
    /// resources.
    virtual void loadExternal() { loadExternalStock(); }
    void loadExternalStock();
    void onExternalLoadSuccess(std::shared_ptr<NTexture> texture);
    void onExternalLoadFailed();
    void onDispose() override;

private:
    std::string _url;
    std::shared_ptr<NTexture> _texture;
    bool _failed = false;
};

/// Each of the two gives a widget for a loader that a package describes; empty gives the stock kind.
using LoaderFactory = std::function<std::shared_ptr<Loader>()>;
void setLoaderExtension(LoaderFactory factory);
std::shared_ptr<Loader> newLoader();

}  // namespace host::gui
