#pragma once

#include <functional>
#include <vector>

#include "host/gfx/renderer.h"

/// What the per-renderer value holders do with their lists of renderers. Destroyed renderers are passed over. Main
/// thread.
namespace ovix::render::renderer_list {

/// Fills one block and gives it to every renderer of the list, replacing whatever block each had.
void setBlocks(const std::vector<host::Ref<host::gfx::Renderer>>& renderers,
               const std::function<void(host::gfx::PropertyBlock&)>& fill);
/// Gives every renderer of the list an empty block.
void clearBlocks(const std::vector<host::Ref<host::gfx::Renderer>>& renderers);

}  // namespace ovix::render::renderer_list
