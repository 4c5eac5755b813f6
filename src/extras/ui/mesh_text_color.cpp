/*
 * Applies one authored colour set to a text and to its outline. The set is picked by
 * curColorIndex, which callers change before calling SetColor again; nothing is polled per frame.
 * Text colours go straight to the text component, while the outline goes through a property block
 * on the mesh renderer.
 */
#include "extras/ui/mesh_text_color.h"

#include "base/type_builder.h"
#include "host/gfx/renderer.h"
#include "host/scene/scene_object.h"

namespace ovix::extras {

void MeshTextColor::onCreate() {
    // The authored index is overwritten, so the first set is always the one applied at creation.
    curColorIndex = 0;
    SetColor();
}

void MeshTextColor::SetColor() {
    // With three sets, 0 to 2 are applied, while -1 or 3 returns and leaves the earlier colours in
    // place.
    if (curColorIndex < 0 || static_cast<std::size_t>(curColorIndex) >= Colors.size()) return;
    const TextColorArgs& set = Colors[static_cast<std::size_t>(curColorIndex)];
    _colorGradient = std::make_shared<host::ui::ColorGradient>(
        host::ui::ColorGradient{set.topLeft, set.topRight, set.bottomLeft, set.bottomRight});

    host::ui::DistanceFieldTextBase* text = nullptr;
    // DistanceFieldText is preferred; the UI variant is tried only if it is absent.
    if (auto* meshText = sceneObject().findComponent<host::ui::DistanceFieldText>())
        text = meshText;
    else if (auto* meshTextUI = sceneObject().findComponent<host::ui::DistanceFieldTextUI>())
        text = meshTextUI;
    if (text) {
        text->baseColor = set.color;
        text->colorGradientPreset = _colorGradient;
    }

    _block.clear();
    _block.setColor("_OutlineColor", set.outlineColor);
    _block.setFloat("_OutlineWidth", set.outlineWidth);
    // The flag, not the pointer, records the search, so a missing renderer is looked for only
    // once.
    if (!std::exchange(_renderLookedUp, true)) _render = sceneObject().getComponent<host::gfx::MeshRenderer>();
    if (_render) _render->setBlock(_block);
}

void MeshTextColor::TextColorArgs::describe(base::TypeBuilder<TextColorArgs>& type) {
    type.field("color", &TextColorArgs::color);
    type.field("topLeft", &TextColorArgs::topLeft);
    type.field("topRight", &TextColorArgs::topRight);
    type.field("bottomLeft", &TextColorArgs::bottomLeft);
    type.field("bottomRight", &TextColorArgs::bottomRight);
    type.field("outlineColor", &TextColorArgs::outlineColor);
    type.field("outlineWidth", &TextColorArgs::outlineWidth);
}

void MeshTextColor::describe(base::TypeBuilder<MeshTextColor>& type) {
    type.extends<host::Behaviour>();
    type.field("curColorIndex", &MeshTextColor::curColorIndex);
    type.field("Colors", &MeshTextColor::Colors);
}

}  // namespace ovix::extras
