#include "common/core/types.h"

#include "base/type_builder.h"
#include "common/core/behaviour_base.h"
#include "common/core/global_updater.h"
#include "common/core/routine_executor.h"

namespace ovix::common {

void registerCoreTypes(base::Module& module) { module.add<Engine::BehaviourBase, GlobalUpdater, RoutineExecutor>(); }

}  // namespace ovix::common
