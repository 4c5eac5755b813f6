/*
 * Hands one property block to a whole list of renderers, filled by a callback or left empty.
 */
#include "render/scene/renderer_list.h"

namespace ovix::render::renderer_list {

void setBlocks(const std::vector<host::Ref<host::gfx::Renderer>>& renderers,
               const std::function<void(host::gfx::PropertyBlock&)>& fill) {
    host::gfx::PropertyBlock block;
    // Runs once, before the loop and even for an empty list, so the callback cannot vary values
    // per renderer.
    fill(block);
    for (const auto& renderer : renderers)
        if (renderer) renderer->setBlock(block);
}

void clearBlocks(const std::vector<host::Ref<host::gfx::Renderer>>& renderers) {
    const host::gfx::PropertyBlock empty;
    for (const auto& renderer : renderers)
        if (renderer) renderer->setBlock(empty);
}

}  // namespace ovix::render::renderer_list
