/*
 * Times a full frame of the stock pipeline for 1,000 and for 10,000 cubes that share one material,
 * and puts a limit on how the time grows. The pipeline asset is global state, so it is set for the
 * run and cleared before the scene goes.
 */
#include "host/gfx/stock_pipeline.h"
#include "support/figures.h"

namespace {

namespace gfx = host::gfx;

/// Culls, sorts, queues and runs a field of cubes, on the device that draws nothing.
void stockFrame(benchmark::State& state) {
    support::Device& device = bench::device();
    const auto material = host::makeAsset<gfx::Material>(gfx::Shader::add({.name = "Plain", .passes = {{}}}));
    const auto root = host::SceneObject::create();
    root->addComponent<gfx::Camera>();
    for (int i = 0; i < state.range(0); ++i) {
        host::Transform& cube = gfx::createPrimitive(gfx::Primitive::Cube, material)->transform();
        cube.setParent(&root->transform());
        // Rows of 100, with seven depths to sort: cube 1234 lands at x = 34 - 50 = -16, y = 12 -
        // 50 = -38, z = 200 + 2 = 202.
        cube.setPosition({i % 100 - 50, i / 100 - 50, 200 + i % 7});
    }
    gfx::setPipelineAsset(host::makeAsset<gfx::StockPipelineAsset>());
    device.runFrames(3);
    {
        const bench::CountAllocations count(state);
        for (auto _ : state) device.runFrames();
    }
    gfx::setPipelineAsset(nullptr);
    host::destroyImmediately(root);
}
BENCHMARK(stockFrame)->Arg(1000)->Arg(10000);

const bench::Figures figures{
    bench::timeAtMost("a stock frame of 10,000 renderers against 1,000", "stockFrame/10000", "stockFrame/1000", 13),
    bench::allocatesNothing("a stock frame of 10,000 renderers", "stockFrame/10000"),
};

}  // namespace
