#pragma once

#include "host/gfx/material.h"
#include "host/gfx/texture.h"
#include "host/scene/component.h"

namespace host::ui {

/// A widget that shows a texture through a material of its own choosing. Stored only: the host draws no widgets.
class RawImage final : public Component {
public:
    Ref<gfx::Texture> texture;
    Ref<gfx::Material> material;  ///< Null draws with the default one.

    static void describe(base::TypeBuilder<RawImage>& type);
};

}  // namespace host::ui
