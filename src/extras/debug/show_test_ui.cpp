/*
 * Handlers for the controls of a rendering test panel, each writing its control's value to the
 * running pipeline or to a label. Each one looks the pipeline up anew and does nothing when there
 * is none or when the part it needs is absent.
 */
#include "extras/debug/show_test_ui.h"

#include "base/format.h"
#include "base/number.h"
#include "base/type_builder.h"
#include "render/effects/basic_effects.h"
#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/korvane_pipeline_asset.h"
#include "render/pipeline/shadow_settings.h"

namespace ovix::extras {
namespace {

// Null without a current pipeline asset or without settings, so callers check the result before
// use.
render::KVPipelineSettings* settings() {
    render::KorvanePipelineAsset* asset = render::KorvanePipelineAsset::current();
    return asset ? asset->m_pKVPipelineSettings.get() : nullptr;
}

}  // namespace

void ShowTestUI::Fog(const host::ui::Toggle& toggle) {
    if (!render::KorvanePipelineAsset::current()) return;
    const host::Ref<render::LightingAndFXEffectsManager>& manager =
        render::KorvanePipelineAsset::CurrentLightingAndFXEffectsManager();
    if (!manager || !manager->CurrentBasicEffects) return;
    render::AerialPerspective& fog = manager->CurrentBasicEffects->m_pBasicEffectsData->m_pAerialPerspective;
    // The flag is set before the data is sent, so that the shader receives the new state.
    fog.m_bIsActive = toggle.isOn();
    fog.SendDataToShader();
    // The post chain publishes the running copy every frame, which would undo the switch.
    if (const auto& running = manager->BasicEffects_Running())
        running->m_pAerialPerspective.m_bIsActive = toggle.isOn();
}

void ShowTestUI::FrameSkip(const host::ui::Toggle& toggle) {
    if (render::KVPipelineSettings* kv = settings(); kv && kv->m_FrameSkipData)
        kv->m_FrameSkipData->m_nFrameSkip = toggle.isOn() ? 1 : 0;
}

void ShowTestUI::SoftShadow(const host::ui::Dropdown& dropdown) {
    render::KVPipelineSettings* kv = settings();
    // The dropdown's index is cast straight to the level, so its options must stand in the
    // enumeration's order, 0 to 2.
    if (!kv || !kv->m_pShadowSettings || dropdown.value < 0 || dropdown.value > 2) return;
    kv->m_pShadowSettings->ChangeSoftShadowLevel(static_cast<render::ShadowSettings::SoftShadowLevel>(dropdown.value));
}

void ShowTestUI::ShadowSize(const host::ui::Dropdown& dropdown) {
    render::KVPipelineSettings* kv = settings();
    if (!kv || !kv->m_pShadowSettings || dropdown.value < 0 ||
        static_cast<std::size_t>(dropdown.value) >= dropdown.options.size())
        return;
    // The size is the option's text, not its index: choosing "2048" sets 2048. Text that is not a
    // number changes nothing, and the options must list sizes that `TextureSize` defines, as the
    // cast does not check.
    const auto size = base::tryParse<int>(dropdown.options[static_cast<std::size_t>(dropdown.value)]);
    if (size) kv->m_pShadowSettings->m_AtlasSize = static_cast<render::ShadowSettings::TextureSize>(*size);
}

void ShowTestUI::Resolutions(const host::ui::Slider& slider) {
    if (!render::KorvanePipelineAsset::current() || !m_pResolutionText) return;
    // Updates the label alone: a slider at 1.5 shows "(1.5)分辨率".
    m_pResolutionText->setText("(" + base::formatValue(slider.value, "0.0") + ")分辨率");
}

void ShowTestUI::describe(base::TypeBuilder<ShowTestUI>& type) {
    type.extends<host::Behaviour>();
    type.field("m_pResolutionText", &ShowTestUI::m_pResolutionText);
}

}  // namespace ovix::extras
