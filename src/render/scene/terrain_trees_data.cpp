/*
 * Registers two behaviours with the type builder: one with a tree's placement, colours and
 * prototype index, the other with no fields of its own.
 */
#include "render/scene/terrain_trees_data.h"

#include "base/type_builder.h"

namespace ovix::render {

void TerrainTreesData::describe(base::TypeBuilder<TerrainTreesData>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, TerrainTreesData, position, widthScale, heightScale, rotation, color, lightmapColor,
                prototypeIndex);
}

void TerrainTools::describe(base::TypeBuilder<TerrainTools>& type) { type.extends<host::Behaviour>(); }

}  // namespace ovix::render
