#pragma once

#include "host/gfx/texture.h"
#include "host/math/geometry.h"

namespace host::gfx {

/// A rectangle of a texture. Every image file has one that covers it, as a sub-asset.
class Sprite final : public Asset {
public:
    Sprite() = default;
    /// Covers the whole texture.
    explicit Sprite(Ref<Texture> whole);

    Ref<Texture> texture;
    Rect rect;    ///< In texels.
    Vec4 insets;  ///< The transparent margins in texels: left, bottom, right, top.

    /// `rect` in texture coordinates, as (left, bottom, right, top); zero without a texture.
    Vec4 outerUv() const;

    static void describe(base::TypeBuilder<Sprite>& type);
};

}  // namespace host::gfx
