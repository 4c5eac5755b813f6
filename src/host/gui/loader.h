#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/gfx/sprite.h"
#include "host/gfx/texture.h"
#include "host/gui/widget.h"
#include "host/scene/scene_object.h"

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

    /// Shows an image that the caller already has, in place of an address, which it forgets; null shows nothing.
    void setTexture(std::shared_ptr<NTexture> texture);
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

/// Shows a scene object, such as a skeletal animation, from a package's content item. Loading and freeing are hooks
/// that an extension may take over; it hands what it makes to the content wrapper. Main thread.
class Loader3D : public Widget {
public:
    struct ContentItem {
        std::string file;
    };

    const std::shared_ptr<const ContentItem>& contentItem() const { return _item; }
    /// A new item frees what is shown and loads it; null only frees.
    void setContentItem(std::shared_ptr<const ContentItem> item);

    /// The scene object that carries the content; made by the first load.
    const Ref<SceneObject>& content() const { return _content; }
    /// What the wrapper shows, placed under the content object. `cloneMaterial` is stored only.
    void setWrapTarget(Ref<SceneObject> target, bool cloneMaterial);
    const Ref<SceneObject>& wrapTarget() const { return _wrapTarget; }

protected:
    /// The stock load makes the content object.
    virtual void loadContent();
    /// The stock free lets go of the wrapper's target, without destroying it.
    virtual void freeContent() { setWrapTarget({}, false); }
    void onDispose() override;

private:
    std::shared_ptr<const ContentItem> _item;
    Ref<SceneObject> _content, _wrapTarget;
};

using Loader3DFactory = std::function<std::shared_ptr<Loader3D>()>;
void setLoader3DExtension(Loader3DFactory factory);
std::shared_ptr<Loader3D> newLoader3D();

/// Gives the widget for an image loader that a package describes; empty gives the stock kind.
using LoaderFactory = std::function<std::shared_ptr<Loader>()>;
void setLoaderExtension(LoaderFactory factory);
std::shared_ptr<Loader> newLoader();

}  // namespace host::gui
