/*
 * Gives a sprite its texel rectangle and converts that to texture coordinates.
 */
#include "host/gfx/sprite.h"

#include "base/type_builder.h"

namespace host::gfx {

Sprite::Sprite(Ref<Texture> whole) : texture(std::move(whole)) {
    const Vec2 size = texture ? Vec2(texture->size()) : Vec2();
    rect = {0, 0, size.x, size.y};
}

Vec4 Sprite::outerUv() const {
    if (!texture) return {};
    const Vec2 size = texture->size();
    // In a 64-texel square, (16, 0) to (48, 32) gives (0.25, 0, 0.75, 0.5).
    return {rect.min() / size, rect.max() / size};
}

void Sprite::describe(base::TypeBuilder<Sprite>& type) {
    type.extends<Asset>();
    OVIX_FIELDS(type, Sprite, texture, rect, insets);
}

}  // namespace host::gfx
