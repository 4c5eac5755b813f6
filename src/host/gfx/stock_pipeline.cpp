/*
 * Draws each camera in a fixed order: clear, opaque objects, sky, transparent objects, then
 * submit. Features contribute passes, which are gathered anew for each camera, sorted by moment
 * and run in the gaps between those steps.
 */
#include "host/gfx/stock_pipeline.h"

#include "base/type_builder.h"
#include "host/gfx/command_queue.h"

namespace host::gfx {
namespace {

class StockPipeline final : public Pipeline {
public:
    explicit StockPipeline(std::vector<Ref<StockFeature>> features) : _features(std::move(features)) {
        for (const Ref<StockFeature>& feature : _features)
            if (feature) feature->create();
    }

    void Render(RenderContext& context, std::span<const Ref<Camera>> cameras) override {
        for (const Ref<Camera>& camera : cameras)
            if (const auto parameters = camera ? CullingParameters::of(*camera) : std::nullopt)
                renderCamera(context, *camera, context.cull(*parameters));
    }

private:
    void renderCamera(RenderContext& context, Camera& camera, const CullingResults& visible) {
        collectPasses(camera);
        auto next = _passes.begin();
        // `next` carries on from one call to the next, so a pass runs once, in the first gap whose
        // moment is not below its own.
        const auto runPassesUpTo = [&](int moment) {
            while (next != _passes.end() && (*next)->moment <= moment) (*next++)->execute(context, camera);
        };
        command::Clear clear = command::Clear::of(camera);
        // An overlay keeps the colours already drawn beneath it.
        clear.color = clear.color && !camera.isOverlay;

        context.setUpCamera(camera);
        commandQueue().pending().add(clear);
        runPassesUpTo(StockPass::beforeOpaques);
        context.drawRenderers(visible, {.tags = {defaultPassTag}, .sorting = Sorting::Opaque}, {opaqueQueues});
        if (!camera.isOverlay) context.drawSky(camera);
        runPassesUpTo(StockPass::beforeTransparents);
        context.drawRenderers(visible, {.tags = {defaultPassTag}, .sorting = Sorting::Transparent},
                              {transparentQueues});
        // Runs whatever is left, however late its moment.
        runPassesUpTo(std::numeric_limits<int>::max());
        context.submit();
    }

    void collectPasses(Camera& camera) {
        _passes.clear();
        for (const Ref<StockFeature>& feature : _features)
            if (feature) feature->addPasses(_passes, camera);
        // Must precede the sort, which reads `moment` through each pointer.
        std::erase(_passes, nullptr);
        // Stable, so passes of equal moment keep the order in which the features added them.
        std::ranges::stable_sort(_passes, {}, &StockPass::moment);
    }

    std::vector<Ref<StockFeature>> _features;
    std::vector<StockPass*> _passes;
};

}  // namespace

void StockFeature::describe(base::TypeBuilder<StockFeature>& type) { type.extends<Asset>().abstract(); }

std::shared_ptr<Pipeline> StockPipelineAsset::CreatePipeline() { return std::make_shared<StockPipeline>(features); }

void StockPipelineAsset::describe(base::TypeBuilder<StockPipelineAsset>& type) {
    type.extends<PipelineAsset>();
    OVIX_FIELDS(type, StockPipelineAsset, features);
}

}  // namespace host::gfx
