/*
 * Adds the grass folder's three classes to the given module, so that one call registers them
 * together.
 */
#include "extras/grass/types.h"

#include "base/type_builder.h"
#include "extras/grass/grass_render_feature.h"
#include "extras/grass/grass_terrian.h"
#include "extras/grass/ground_generator.h"

namespace ovix::extras {

void registerGrassTypes(base::Module& module) { module.add<GrassTerrian, GrassRenderFeature, GroundGenerator>(); }

}  // namespace ovix::extras
