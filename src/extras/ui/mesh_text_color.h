#pragma once

#include <memory>
#include <vector>

#include "host/gfx/shader_values.h"
#include "host/scene/behaviour.h"
#include "host/ui/distance_field_text.h"

namespace host::gfx {
class MeshRenderer;
}

namespace ovix::extras {

/// Colours the distance-field text on its object with one of several authored sets: base colour, corner gradient,
/// and the outline's colour and width through the mesh renderer's property block. Main thread.
class MeshTextColor : public host::Behaviour {
public:
    struct TextColorArgs {
        host::Color color = host::colors::white;
        host::Color topLeft = host::colors::white;
        host::Color topRight = host::colors::white;
        host::Color bottomLeft = host::colors::white;
        host::Color bottomRight = host::colors::white;
        host::Color outlineColor = host::colors::white;
        float outlineWidth = 0.1f;

        static void describe(base::TypeBuilder<TextColorArgs>& type);
    };

    std::int32_t curColorIndex = 0;
    std::vector<TextColorArgs> Colors;

    /// Applies the set at `curColorIndex`; nothing when there is none.
    void SetColor();

    const std::shared_ptr<const host::ui::ColorGradient>& colorGradient() const { return _colorGradient; }
    const host::gfx::PropertyBlock& block() const { return _block; }

    static void describe(base::TypeBuilder<MeshTextColor>& type);

protected:
    void onCreate() override;

private:
    std::shared_ptr<const host::ui::ColorGradient> _colorGradient;
    host::gfx::PropertyBlock _block;
    host::Ref<host::gfx::MeshRenderer> _render;
    bool _renderLookedUp = false;
};

}  // namespace ovix::extras
