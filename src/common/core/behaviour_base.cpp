#include "common/core/behaviour_base.h"

#include "base/type_builder.h"

namespace Engine {

void BehaviourBase::describe(base::TypeBuilder<BehaviourBase>& type) { type.extends<host::Behaviour>(); }

}  // namespace Engine
