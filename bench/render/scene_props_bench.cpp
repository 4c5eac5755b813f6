/*
 * Checks that a frame of moving bottles, floating props and a rippling water surface allocates
 * nothing once it is running. All objects hang under one node, whose swaying sets them in motion
 * and whose destruction removes them. The ripples are topped up from the frame step, so the water
 * stays busy however long the measurement lasts.
 */
#include <cmath>

#include "host/app/clock.h"
#include "host/gfx/renderer.h"
#include "render/scene/bottled_water.h"
#include "render/scene/floating_obj.h"
#include "render/scene/water_logic.h"
#include "support/figures.h"
#include "support/rig.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::Transform;
using support::addNode;

/// Sloshing bottles, floating props and a water surface with running ripples, all moving.
void propsFrame(benchmark::State& state) {
    support::Device& device = bench::device();
    const auto scene = addNode("props");
    for (int i = 0; i < state.range(0); ++i) {
        const auto bottle = addNode("bottle", scene, {static_cast<float>(i), 0, 0});
        bottle->sceneObject().addComponent<host::gfx::MeshRenderer>();
        bottle->sceneObject().addComponent<BottledWater>()->m_pChangeColorData_Body->m_bEnable = true;
        const auto anchor = addNode("anchor", scene, {static_cast<float>(i), 0, 2});
        const auto buoy = addNode("buoy", anchor);
        // The component sits on the anchor and is given the anchor's child as its target.
        anchor->sceneObject().addComponent<FloatingObj>([&](FloatingObj& made) { made.m_pTargetObj = buoy; });
    }
    const auto surface = addNode("water", scene);
    surface->sceneObject().addComponent<host::gfx::MeshRenderer>();
    const auto water = surface->sceneObject().addComponent<WaterLogic>();
    // Room for 64 entries, above the 40 that the frame step tops up to, so adding a ripple does
    // not make the list grow while allocations are counted.
    water->m_RunTimeDataList.reserve(64);

    const auto frame = [&] {
        // Turns the parent by up to 10 degrees either way, which moves every bottle and anchor
        // without touching them one by one.
        scene->setLocalEulerAngles({0, 10 * std::sin(host::clock().time()), 0});
        // Adds at most one ripple a frame, so the five warm-up frames add five and the count
        // climbs towards 40 from there; later ones replace those that have left the list.
        if (water->m_RunTimeDataList.size() < 40) water->AddData({.m_fDiffusionTime = 2, .m_fWaveSize = 1});
        device.runFrames();
    };
    for (int i = 0; i < 5; ++i) frame();
    {
        const bench::CountAllocations counted(state);
        for (auto _ : state) frame();
    }
    host::destroy(&scene->sceneObject());
    device.runFrames();
}
BENCHMARK(propsFrame)->Arg(10)->Arg(100);

const bench::Figures figures{
    bench::allocatesNothing("a frame of bottles, floating props and rippling water", "propsFrame/100"),
};

}  // namespace
}  // namespace ovix::render
