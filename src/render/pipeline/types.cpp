#include "render/pipeline/types.h"

#include "base/type_builder.h"
#include "render/pipeline/light_auto_rote.h"

namespace ovix::render {

void registerPipelineTypes(base::Module& module) { module.add<LightAutoRote>(); }

}  // namespace ovix::render
