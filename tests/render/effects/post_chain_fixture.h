#pragma once

#include "host/app/application.h"
#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/pipeline_fixture.h"

namespace ovix::render {

/// A 1280 x 720 screen, an effects manager, and a main camera that runs the post chain. Public, for cases that
/// arrange a test through it.
class PostChainTest : public PipelineTest {
public:
    PostChainTest() {
        host::screen() = {1280, 720};
        manager = host::SceneObject::create("effects")->addComponent<LightingAndFXEffectsManager>();
        main = camera();
        main->m_bEnablePostFX = true;
    }

    /// Anti-aliasing settings named "AA", made the manager's current ones.
    void antiAliasing(AntiAliasing::FXAAQuality fxaa, AntiAliasing::TAAQuality taa = AntiAliasing::TAAQuality::OFF) {
        auto settings = std::make_shared<AntiAliasing>();
        settings->m_strName = "AA";
        settings->m_nFXAAQuality = fxaa;
        settings->m_nTAAQuality = taa;
        manager->m_AllAntiAliasingList.push_back(std::move(settings));
        manager->CurrentAntiAliasing = "AA";
    }

    host::Ref<LightingAndFXEffectsManager> manager;
    host::Ref<KorvaneAdditionalCameraData> main;
};

}  // namespace ovix::render
