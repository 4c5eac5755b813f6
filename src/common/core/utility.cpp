#include "common/core/utility.h"

#include "host/app/log.h"

namespace ovix {

host::Ref<host::Object> Utility::FindObjectFromInstanceID(int iid) {
    for (const host::Ref<host::Object>& object : host::allObjects())
        if (object.instanceId() == iid) return object;
    return nullptr;
}

void Utility::printStack(std::string_view name, int nSkipFrame) {
    host::logInfo(base::format("{0} {1}", name, base::callStackText(nSkipFrame)));
}

}  // namespace ovix
