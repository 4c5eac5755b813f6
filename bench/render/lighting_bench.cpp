/*
 * Measures the lighting step by itself: a sun and 64 smaller lights are packed and their shadows
 * drawn over a field of 100 cubes. The measured frames call culling, setup, cleanup and submit
 * directly instead of going through the device's frame loop. The sun is also entered in the global
 * render settings, which are reset before the scene is destroyed.
 */
#include "host/gfx/render_context.h"
#include "host/gfx/render_settings.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/kv_pipeline_settings.h"
#include "render/pipeline/lighting.h"
#include "render/pipeline/shadow_settings.h"
#include "support/figures.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

/// Culls, packs a sun and `range(0)` point and spot lights, draws both shadow atlases and gives them back, on the
/// device that draws nothing.
void lightingFrame(benchmark::State& state) {
    support::Device& device = bench::device();
    const auto caster = host::makeAsset<gfx::Material>(gfx::Shader::add({.name = "Caster", .passes = {{}}}));
    const auto root = host::SceneObject::create();
    const auto camera = root->addComponent<gfx::Camera>();
    root->transform().setPosition({0, 5, -20});
    const auto cameraData = root->addComponent<KorvaneAdditionalCameraData>();
    const auto settings = KVPipelineSettings::withDefaults();
    settings->m_pShadowSettings->m_nCascadeCount = 4;

    // Nodes made here hang under root, so destroying root takes the sun and the other lights with
    // it.
    const auto add = [&](const host::Vec3& position) {
        const auto node = host::SceneObject::create();
        node->transform().setParent(&root->transform());
        node->transform().setPosition(position);
        return node;
    };
    const auto sun = add({})->addComponent<gfx::Light>([](gfx::Light& light) {
        light.type = gfx::LightType::Directional;
        light.castsShadows = true;
    });
    sun->transform().setEulerAngles({50, 30, 0});
    gfx::renderSettings().sun = sun;
    for (int i = 0; i < 100; ++i)
        gfx::createPrimitive(gfx::Primitive::Cube, caster)->transform().setPosition({i % 10 * 2 - 10, 0, i / 10 * 2});
    // Places the lights in rows of eight, 2.5 apart: light 10 stands at x = 2 * 2.5 - 10 = -5 and
    // z = 2.5. Odd ones are spots and even ones points. Every eighth casts shadows, which makes
    // eight casters among 64, all of them point lights.
    for (int i = 0; i < state.range(0); ++i)
        add({i % 8 * 2.5f - 10, 2, i / 8 * 2.5f})->addComponent<gfx::Light>([i](gfx::Light& light) {
            light.type = i % 2 ? gfx::LightType::Spot : gfx::LightType::Point;
            light.castsShadows = i % 8 == 0;
            light.range = 6;
        });

    // Both live across all frames, so their construction stays out of the measurement.
    Lighting lighting;
    gfx::RenderContext context;
    const auto frame = [&] {
        gfx::CullingParameters parameters = *gfx::CullingParameters::of(*camera);
        parameters.shadowDistance = 100;
        // Each setup is matched by a cleanup, so the shadow atlases are back before the next frame
        // asks for them.
        lighting.Setup(context, context.cull(parameters), *settings, *cameraData);
        lighting.Cleanup();
        context.submit();
    };
    device.runFrames();
    // Five unmeasured frames take the first-use work, so that the counter sees the steady state.
    for (int i = 0; i < 5; ++i) frame();
    {
        const bench::CountAllocations counted(state);
        for (auto _ : state) frame();
    }
    gfx::renderSettings().sun = nullptr;
    host::destroyImmediately(root);
    device.runFrames();
}
BENCHMARK(lightingFrame)->Arg(64);

const bench::Figures figures{
    bench::allocatesNothing("packing 64 lights with both shadow atlases", "lightingFrame/64"),
};

}  // namespace
}  // namespace ovix::render
