#pragma once

#include <memory>

#include "host/gfx/stock_pipeline.h"

namespace ovix::extras {

/// Plugs the grass into the stock pipeline: before opaque geometry, every enabled grass object with a material is one
/// instanced draw of the unit blade. Overlay cameras draw none. Main thread.
class GrassRenderFeature : public host::gfx::StockFeature {
public:
    class GrassRenderPass : public host::gfx::StockPass {
    public:
        static constexpr const char* NameOfCommandBuffer = "Grass";

        GrassRenderPass() { moment = beforeOpaques; }
        void execute(host::gfx::RenderContext& context, host::gfx::Camera& camera) override;
    };

    void create() override;
    void addPasses(std::vector<host::gfx::StockPass*>& passes, host::gfx::Camera& camera) override;

    static void describe(base::TypeBuilder<GrassRenderFeature>& type);

private:
    std::unique_ptr<GrassRenderPass> _pass;
};

}  // namespace ovix::extras
