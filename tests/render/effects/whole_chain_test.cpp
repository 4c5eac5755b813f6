#include "render/effects/post_chain_fixture.h"
#include "render/effects/post_wave_effect.h"
#include "render/pipeline/handle_render_textures.h"
#include "render/pipeline/kvp_additional_light_data.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;
using testing::ElementsAre;

class WholeChain : public PostChainTest {
protected:
    WholeChain() {
        const auto sun = support::makeLight(gfx::LightType::Directional);
        sun->sceneObject().addComponent<KVPAdditionalLightData>()->m_bOnGodRay = true;

        antiAliasing(AntiAliasing::FXAAQuality::Low);
        const auto profile = host::SceneObject::create("everything")->addComponent<PostProcess>();
        for (VelmirEffects* effect : profile->m_pPostProcessData->allEffects()) effect->m_bIsActive = true;
        manager->CurrentPostProcess = profile;
    }

    /// The sample of each effect blit, once per effect, in the order they ran.
    std::vector<std::string> effectSamples() const {
        std::vector<std::string> samples;
        for (const auto& call : blits()) {
            if (!call.shader.starts_with("Hidden/KVP/") || call.samples.empty()) continue;
            if (samples.empty() || samples.back() != call.samples.back()) samples.push_back(call.samples.back());
        }
        return samples;
    }
};

TEST_F(WholeChain, AllElevenStepsRunInOrderEachOnThePreviousAndThePoolStaysSteady) {
    recordFrame();
    PostWaveEffect::DoWave(manager->PostWaveEffect_Running(), {0, 0, 5});
    recordFrame();
    EXPECT_THAT(effectSamples(),
                ElementsAre("Anti-aliasing", "SSAO", "Motion Blur", "GodRay", "Palette Effect", "SSR", "Bloom", "SSGI",
                            "PostWave", "Depth Field", "Air Disturbance", "Copy CameraTarget"));
    // Each step's last blit writes its output, which the next step's first blit from a source reads, up to the copy
    // to the camera's target.
    std::vector<host::Ref<gfx::RenderTarget>> outputs;
    std::vector<host::Ref<gfx::Texture>> inputs;
    std::string current;
    for (const auto& call : blits()) {
        if (!call.shader.starts_with("Hidden/KVP/") || call.samples.empty()) continue;
        if (call.samples.back() != current) {
            current = call.samples.back();
            // A god-ray march has no source; its first sourced blit is a blur of the march.
            if (current != "GodRay") inputs.push_back(call.source);
            outputs.push_back(call.target);
        }
        outputs.back() = call.target;
    }
    ASSERT_EQ(outputs.size(), 12u);
    for (std::size_t i = 1, input = 1; i < outputs.size(); ++i) {
        if (effectSamples()[i] == "GodRay") continue;
        EXPECT_EQ(inputs[input], host::Ref<gfx::Texture>(outputs[i - 1])) << effectSamples()[i];
        ++input;
    }

    const int taken = gfx::targetPool().outstanding();
    for (int i = 0; i < 5; ++i) recordFrame();
    EXPECT_EQ(gfx::targetPool().outstanding(), taken);

    host::destroyImmediately(manager);
    host::destroyImmediately(&main->sceneObject());
    recordFrame();
    // The pipeline's shared black texture is held for the process (taken here if it was not); nothing else stays out.
    HandleRenderTextures::BlackTexture();
    EXPECT_EQ(gfx::targetPool().outstanding(), 1) << "every effect's target comes back with the manager and the camera";
}

}  // namespace
}  // namespace ovix::render
