/*
 * Adds the tools folder's four described types to the module that it is given, in a single call.
 */
#include "resource/tools/types.h"

#include "base/module.h"
#include "resource/tools/asset_handle.h"
#include "resource/tools/task_inspector.h"
#include "resource/tools/template_loader.h"

namespace ovix::resource {

void registerToolsTypes(base::Module& module) {
    module.add<TemplateLoader, AssetHandle, ObjectHolding, TaskInspector>();
}

}  // namespace ovix::resource
