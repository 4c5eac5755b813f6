/*
 * Times the material animations of many props together: fading of occluders, highlight, gradient,
 * and an effect that shows itself. Each prop carries all the components, and its effect is a
 * separate object above it. A frame updates the components, then runs by hand the property-block
 * and ray-test steps that act on the camera. These managers are shared by all props, so the
 * teardown has to remove the objects and clear the block manager as well.
 */
#include "host/app/clock.h"
#include "host/gfx/renderer.h"
#include "host/physics/collider.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/ray_test_discard_manager.h"
#include "render/scene/gradient_color.h"
#include "render/scene/model_discard.h"
#include "render/scene/model_highlighting.h"
#include "render/scene/show_vanish_obj.h"
#include "support/figures.h"
#include "support/gfx_test.h"
#include "support/rig.h"

namespace ovix::render {
namespace {

using host::Ref;
using Renderers = std::vector<Ref<host::gfx::Renderer>>;

/// A prop that glows, fades when it hides the hero, and cycles a gradient; and an effect that shows and vanishes.
void addProp(const Ref<host::gfx::Material>& props, const Ref<host::gfx::Material>& effect, float x) {
    const auto prop = support::makeObject("prop", props, {x, 0, 0});
    // Adds a further slot with the same material, so the prop has more to animate than its first
    // one.
    prop->materials.push_back(props);
    // Gives the ray test something to hit.
    prop->sceneObject().addComponent<host::physics::BoxCollider>();
    const Renderers renderers{prop};
    prop->sceneObject().addComponent<ObjectsDiscard>([&](ObjectsDiscard& self) {
        self.m_bOnRayTest = true;
        self.m_fRayTestMinAlpha = 0.3f;
        self.UpateRendererInList(renderers, true);
    });
    const auto glow = prop->sceneObject().addComponent<ModelHighlighting>();
    glow->UpateRendererInList(renderers, true);
    // The colour is set before the highlight begins.
    glow->m_pAlwaysData.m_MainColor = host::Color(1, 0.5f, 0, 1);
    glow->Begin_Always();
    prop->sceneObject().addComponent<GradientColor>();

    const auto sparks = support::makeObject("sparks", effect, {x, 1, 0});
    const auto vanish = sparks->sceneObject().addComponent<ShowVanishObj>([&](ShowVanishObj& self) {
        self.UpateRendererInList(Renderers{sparks}, true);
        // Far longer than a run lasts, so the effect does not run out while frames are measured.
        self.m_fKeepTime = 1e9f;
    });
    vanish->ShowObj();
}

void materialAnimFrame(benchmark::State& state) {
    support::Device& device = bench::device();
    // Camera at z = -10 and hero at z = 10 put the props, at z = 0, halfway between them, where
    // they can hide the hero.
    const auto camera = support::addMainCamera({0, 0, -10});
    const auto cameraData = camera->sceneObject().addComponent<KorvaneAdditionalCameraData>();
    const auto hero = support::addNode("hero", nullptr, {0, 0, 10});
    hero->sceneObject().addComponent<RayTestDiscardRefObj>()->m_nLayerMask = 1;

    auto props = host::makeAsset<host::gfx::Material>(support::makeShader("Korvane/SceneProps"));
    props->enableKeyword("OnCameraCloseRangeDiscard");
    auto effect = host::makeAsset<host::gfx::Material>(support::makeShader("Korvane/Particle/VelmirEffect"));
    // Ten places 0.1 apart, used over and over: prop 37 stands at 0.7, and with 100 props ten
    // share each place. Crowding them keeps them near the line from camera to hero at any count.
    for (int i = 0; i < state.range(0); ++i) addProp(props, effect, static_cast<float>(i % 10) * 0.1f);

    // Components update first, then the time-driven data is set. The ray test runs ahead of the
    // per-camera step, so that step comes after everything else that animates the props.
    const auto frame = [&] {
        device.runFrames();
        MaterialPropertyBlockManager::DoSetDataToMesh(host::clock().time());
        RayTestDiscardManager::Instance().Run(*cameraData);
        MaterialPropertyBlockManager::RunBeforeEveryCamera(*cameraData);
    };
    for (int i = 0; i < 5; ++i) frame();
    {
        const bench::CountAllocations counted(state);
        for (auto _ : state) frame();
    }
    host::destroy(&camera->sceneObject());
    host::destroy(&hero->sceneObject());
    // Props and effects have no common parent, so they are found through the list of all
    // renderers. The frame that follows lets the destruction finish before the block manager is
    // cleared.
    for (const auto& renderer : host::gfx::Renderer::all()) host::destroy(&renderer->sceneObject());
    device.runFrames();
    MaterialPropertyBlockManager::DoClear();
}
BENCHMARK(materialAnimFrame)->Arg(10)->Arg(100);

// Ten times the props in at most 12 times the time: linear growth gives 10, and the rest is room
// for noise.
const bench::Figures figures{
    bench::timeAtMost("100 animated props against 10", "materialAnimFrame/100", "materialAnimFrame/10", 12),
    bench::allocatesNothing("a frame of occluder, highlight, gradient and show-vanish animations",
                            "materialAnimFrame/100"),
};

}  // namespace
}  // namespace ovix::render
