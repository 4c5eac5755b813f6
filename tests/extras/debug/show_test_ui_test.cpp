#include "extras/debug/show_test_ui.h"

#include "host/gfx/pipeline.h"
#include "host/gfx/shader_values.h"
#include "host/scene/scene_object.h"
#include "render/effects/basic_effects.h"
#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/korvane_pipeline_asset.h"
#include "render/pipeline/shadow_settings.h"
#include "support/host_test.h"

namespace ovix::extras {
namespace {

using RenderPanel = support::HostTest;
using Shadow = render::ShadowSettings;

TEST_F(RenderPanel, HandlersChangeTheOwnPipelineOnly) {
    const auto object = host::SceneObject::create("panel");
    const auto panel = object->addComponent<ShowTestUI>();
    const auto label = object->addComponent<host::ui::Text>();
    panel->m_pResolutionText = label;
    const auto toggle = object->addComponent<host::ui::Toggle>();
    const auto dropdown = object->addComponent<host::ui::Dropdown>();
    dropdown->options = {"512", "2048"};
    dropdown->value = 1;
    host::ui::Slider slider;
    slider.value = 0.75f;

    panel->FrameSkip(*toggle);  // another pipeline: ignored
    panel->Resolutions(slider);
    EXPECT_EQ(label->text(), "");

    const auto asset = host::makeAsset<render::KorvanePipelineAsset>();
    asset->m_pKVPipelineSettings = render::KVPipelineSettings::withDefaults();
    host::gfx::setPipelineAsset(asset);
    const auto& kv = *asset->m_pKVPipelineSettings;
    panel->FrameSkip(*toggle);
    EXPECT_EQ(kv.m_FrameSkipData->m_nFrameSkip, 1);
    panel->ShadowSize(*dropdown);
    EXPECT_EQ(kv.m_pShadowSettings->m_AtlasSize, Shadow::TextureSize::_2048);
    panel->SoftShadow(*dropdown);
    EXPECT_EQ(kv.m_pShadowSettings->m_nSoftShadowLevel, Shadow::SoftShadowLevel::Lv1);
    dropdown->value = 3;
    panel->SoftShadow(*dropdown);
    EXPECT_EQ(kv.m_pShadowSettings->m_nSoftShadowLevel, Shadow::SoftShadowLevel::Lv1);
    panel->Resolutions(slider);
    EXPECT_EQ(label->text(), "(0.8)分辨率");

    // The fog switch reaches the current basic-effects profile of the current manager, and nothing without one.
    panel->Fog(*toggle);
    const auto manager = host::SceneObject::create("effects")->addComponent<render::LightingAndFXEffectsManager>();
    manager->CurrentBasicEffects = host::SceneObject::create("basic")->addComponent<render::BasicEffects>();
    render::KorvanePipelineAsset::setCurrentLightingAndFXEffectsManager(manager);
    runFrames();  // makes the running copy, which the post chain publishes every frame
    ASSERT_TRUE(manager->BasicEffects_Running());
    for (const bool on : {true, false}) {
        toggle->setIsOn(on);
        panel->Fog(*toggle);
        EXPECT_EQ(manager->CurrentBasicEffects->m_pBasicEffectsData->m_pAerialPerspective.m_bIsActive, on);
        EXPECT_EQ(manager->BasicEffects_Running()->m_pAerialPerspective.m_bIsActive, on);
        EXPECT_EQ(host::gfx::globals().getFloat("KVP_Branch_OnAerialPerspective"), on ? 1 : 0);
    }
}

}  // namespace
}  // namespace ovix::extras
