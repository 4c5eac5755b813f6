#include "common/core/clone_util.h"

namespace ovix::common {

void CloneUtil::copyMarkedFields(base::View from, base::View to) {
    for (const base::Field* field : from.type->allFields())
        if (field->markers.find<CloneAttribute>()) field->set(to, field->get(from));
}

}  // namespace ovix::common
