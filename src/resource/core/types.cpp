/*
 * Enters `FSRoutineObj` into the module that the caller passes in.
 */
#include "resource/core/types.h"

#include "base/type_builder.h"
#include "resource/core/fs_editor_routine.h"

namespace ovix::resource {

void registerCoreTypes(base::Module& module) { module.add<FSRoutineObj>(); }

}  // namespace ovix::resource
