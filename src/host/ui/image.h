#pragma once

#include "host/gfx/texture.h"
#include "host/ui/graphic.h"

namespace host::ui {

/// A UI element that shows a sprite. The host keeps its state; it need not be drawn.
class Image : public Graphic {
public:
    static void describe(base::TypeBuilder<Image>& type);
};

/// A UI element that shows a texture as it is.
class RawImage : public Graphic {
public:
    const Ref<gfx::Texture>& texture() const { return _texture; }
    void setTexture(Ref<gfx::Texture> texture);

    static void describe(base::TypeBuilder<RawImage>& type);

private:
    Ref<gfx::Texture> _texture;
};

}  // namespace host::ui
