#include "host/ui/raw_image.h"

#include "base/type_builder.h"

namespace host::ui {

void RawImage::describe(base::TypeBuilder<RawImage>& type) {
    type.extends<Component>();
    OVIX_FIELDS(type, RawImage, texture, material);
}

}  // namespace host::ui
