#pragma once

#include <memory>
#include <vector>

#include "host/gfx/pipeline.h"

// The host's own small pipeline: it clears, then draws the untagged opaque passes, the sky and the untagged transparent
// passes, without lights. Features add passes of their own in between.
namespace host::gfx {

class StockPass {
public:
    /// A pass runs before the first stage whose number is above its moment.
    static constexpr int beforeOpaques = 250;
    static constexpr int beforeTransparents = 450;
    static constexpr int afterTransparents = 500;

    int moment = afterTransparents;

    virtual ~StockPass() = default;
    virtual void execute(RenderContext& context, Camera& camera) = 0;
};

class StockFeature : public Asset {
public:
    /// Runs once for each pipeline that is made with the feature.
    virtual void create() = 0;
    /// Appends the passes that it wants run for this camera; they stay its own.
    virtual void addPasses(std::vector<StockPass*>& passes, Camera& camera) = 0;

    static void describe(base::TypeBuilder<StockFeature>& type);
};

class StockPipelineAsset final : public PipelineAsset {
public:
    std::vector<Ref<StockFeature>> features;

    std::shared_ptr<Pipeline> CreatePipeline() override;

    static void describe(base::TypeBuilder<StockPipelineAsset>& type);
};

}  // namespace host::gfx
