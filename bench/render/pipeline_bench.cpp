/*
 * Times whole frames of the client's pipeline in two ways: many renderers under a few lights, and
 * few renderers under many lights. A scene object installs a device, builds the content and sets
 * the pipeline, and undoes all three when it goes out of scope. Device and pipeline are global, so
 * two scenes must not be alive at once. Five frames run before counting begins, so that first-use
 * work is not measured.
 */
#include <cmath>

#include "host/gfx/recording_device.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline_asset.h"
#include "support/figures.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

/// A lit, shadowed scene through the client's pipeline, on a device whose own work is switched off.
class Scene {
public:
    Scene(int renderers, int pointLights) {
        gfx::installDevice<gfx::RecordingDevice>().isRecording = false;
        gfx::ShaderDefinition lit{.name = "Bench/Lit"};
        lit.passes.push_back({.tag = "ForwardBase"});
        lit.passes.push_back({.tag = gfx::shadowPassTag});
        const auto material = host::makeAsset<gfx::Material>(gfx::Shader::add(std::move(lit)));

        _root->addComponent<gfx::Camera>();
        _root->tag = gfx::mainCameraTag;
        _root->addComponent<KorvaneAdditionalCameraData>();
        // The same field at any count, so that each count sees and shadows the same share of it.
        const int side = static_cast<int>(std::ceil(std::sqrt(renderers)));
        const float spacing = 80.0f / static_cast<float>(side);
        for (int i = 0; i < renderers; ++i) {
            host::Transform& cube = gfx::createPrimitive(gfx::Primitive::Cube, material)->transform();
            cube.setParent(&_root->transform());
            // Half the spacing, so cubes shrink as they multiply and cover the same share of the
            // field.
            cube.setLocalScale(host::Vec3(spacing * 0.5f));
            // With 1,000 renderers, cube 33 is in column 1 of row 1: x and y are 2.5 - 40 = -37.5,
            // and z is 40 + 33 % 7 = 45.
            cube.setPosition(
                {static_cast<float>(i % side) * spacing - 40, static_cast<float>(i / side) * spacing - 40, 40 + i % 7});
        }
        light(gfx::LightType::Directional, {0, 0, 0});
        // Even lights are spots and odd ones points, despite the parameter's name. They fill an 8
        // by 8 grid and start over after 64: light 10 is at x = -4, y = -6.
        for (int i = 0; i < pointLights; ++i)
            light(i % 2 ? gfx::LightType::Point : gfx::LightType::Spot, {i % 8 * 2 - 8, i / 8 % 8 * 2 - 8, 5});

        const auto asset = host::makeAsset<KorvanePipelineAsset>();
        asset->m_pKVPipelineSettings = KVPipelineSettings::withDefaults();
        gfx::setPipelineAsset(asset);
    }

    // Takes things down in reverse: the pipeline first, so that nothing draws the scene while it
    // goes, and the device last, after the objects made on it.
    ~Scene() {
        gfx::setPipelineAsset(nullptr);
        host::destroyImmediately(_root);
        gfx::installDevice(nullptr);
    }

private:
    // Every light casts shadows. From z = 5, a range of 45 reaches z = 50 straight ahead, past the
    // cubes at 40 to 46.
    void light(gfx::LightType type, const host::Vec3& position) {
        const auto object = host::SceneObject::create("Light");
        object->transform().setParent(&_root->transform());
        object->transform().setPosition(position);
        object->addComponent<gfx::Light>([type](gfx::Light& made) {
            made.type = type;
            made.range = 45;
            made.castsShadows = true;
        });
    }

    // Made by the member initializer, so it exists before the constructor body installs the
    // device. It is both the camera and the parent of cubes and lights, so destroying it removes
    // the whole scene.
    host::Ref<host::SceneObject> _root = host::SceneObject::create("Main Camera");
};

void pipelineFrame(benchmark::State& state) {
    support::Device& device = bench::device();
    const Scene scene(static_cast<int>(state.range(0)), 8);
    device.runFrames(5);
    {
        const bench::CountAllocations count(state);
        for (auto _ : state) device.runFrames();
    }
}
BENCHMARK(pipelineFrame)->Arg(1000)->Arg(10000);

// Holds the renderers at 200 so that the cost of the lights dominates, where pipelineFrame holds
// the lights at 8.
void manyLightsFrame(benchmark::State& state) {
    support::Device& device = bench::device();
    const Scene scene(200, static_cast<int>(state.range(0)));
    device.runFrames(5);
    {
        const bench::CountAllocations count(state);
        for (auto _ : state) device.runFrames();
    }
}
BENCHMARK(manyLightsFrame)->Arg(64);

// The limit of 13 for ten times the renderers leaves 30 % above linear growth.
const bench::Figures figures{
    bench::timeAtMost("a pipeline frame of 10,000 renderers against 1,000", "pipelineFrame/10000", "pipelineFrame/1000",
                      13),
    bench::allocatesNothing("a steady pipeline frame with 64 lights", "manyLightsFrame/64"),
    bench::allocatesNothing("a steady pipeline frame of 10,000 renderers", "pipelineFrame/10000"),
};

}  // namespace
}  // namespace ovix::render
