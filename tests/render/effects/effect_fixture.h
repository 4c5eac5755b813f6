#pragma once

#include "render/effects/velmir_effects.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/pipeline_fixture.h"

namespace ovix::render {

/// Runs one effect of the chain by itself on a camera, as the chain would, and looks at what it drew.
class EffectTest : public PipelineTest {
protected:
    host::Ref<host::gfx::RenderTarget> source(int width = 1920, int height = 1080) {
        sources.push_back(
            host::makeAsset<host::gfx::RenderTarget>(width, height, 0, host::gfx::TargetFormat::HalfColor));
        return sources.back();
    }

    /// Forgets the calls so far, then runs one step of the chain.
    host::Ref<host::gfx::RenderTarget> run(VelmirEffects& effect, const host::Ref<host::gfx::RenderTarget>& from) {
        context.submit();
        gpu.calls.clear();
        return effect.DoEffect(from, *data, buffer, context);
    }

    support::Calls effectBlits(std::string_view shader) const { return blits().withShader(shader); }

    host::Ref<KorvaneAdditionalCameraData> data = camera();
    host::gfx::CommandBuffer buffer{"Korvane PostFX"};
    std::vector<host::Ref<host::gfx::RenderTarget>> sources;
};

/// "Name  WxH", as the pipeline names its temporaries.
inline std::string sized(std::string_view name, int width, int height) {
    return std::string(name) + "  " + std::to_string(width) + "X" + std::to_string(height);
}

}  // namespace ovix::render
