#include "common/pool/types.h"

#include "base/type_builder.h"
#include "common/pool/value_box.h"

namespace ovix::common {

void registerPoolTypes(base::Module& module) {
    module.add<Engine::OvxValueBase, Engine::OvxIntValue, Engine::OvxBoolValue, Engine::OvxFloatValue,
               Engine::OvxDoubleValue, Engine::OvxUIntValue, Engine::OvxLongValue>();
}

}  // namespace ovix::common
