/*
 * Describes the two image classes, and marks a RawImage for a rebuild whenever its texture is set.
 */
#include "host/ui/image.h"

#include "base/type_builder.h"

namespace host::ui {

void Image::describe(base::TypeBuilder<Image>& type) { type.extends<Graphic>(); }

void RawImage::setTexture(Ref<gfx::Texture> texture) {
    _texture = std::move(texture);
    SetVerticesDirty();
}

void RawImage::describe(base::TypeBuilder<RawImage>& type) {
    type.extends<Graphic>();
    type.field("texture", &RawImage::_texture);
}

}  // namespace host::ui
