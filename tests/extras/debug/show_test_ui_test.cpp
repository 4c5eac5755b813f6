#include "extras/debug/show_test_ui.h"

#include "host/gfx/pipeline.h"
#include "host/scene/scene_object.h"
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
}

}  // namespace
}  // namespace ovix::extras
