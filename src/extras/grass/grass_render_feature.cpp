#include "extras/grass/grass_render_feature.h"

#include "base/type_builder.h"
#include "extras/grass/grass_terrian.h"
#include "host/gfx/camera.h"
#include "host/gfx/command_buffer.h"
#include "host/gfx/render_context.h"

namespace ovix::extras {

void GrassRenderFeature::create() { _pass = std::make_unique<GrassRenderPass>(); }

void GrassRenderFeature::addPasses(std::vector<host::gfx::StockPass*>& passes, host::gfx::Camera& camera) {
    if (_pass && !camera.isOverlay) passes.push_back(_pass.get());
}

void GrassRenderFeature::GrassRenderPass::execute(host::gfx::RenderContext& context, host::gfx::Camera&) {
    const host::gfx::PooledCommandBuffer buffer(NameOfCommandBuffer);
    for (const host::Ref<GrassTerrian>& grass : GrassTerrian::actives()) {
        if (!grass || !grass->material()) continue;
        grass->UpdateMaterialProperties();
        if (grass->grassCount() == 0) continue;
        host::gfx::CommandBuffer::MeshOptions options;
        options.subMesh = 0;
        options.pass = 0;
        options.instances = grass->grassCount();
        options.block = &grass->materialPropertyBlock();
        buffer->drawMesh(GrassUtil::unitMesh(), grass->material(), options);
    }
    context.executeAndClear(*buffer);
}

void GrassRenderFeature::describe(base::TypeBuilder<GrassRenderFeature>& type) {
    type.extends<host::gfx::StockFeature>();
}

}  // namespace ovix::extras
