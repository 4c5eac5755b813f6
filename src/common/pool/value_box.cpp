#include "common/pool/value_box.h"

namespace Engine {

void OvxValueBase::_dispose() {
    if (_disposed) throw base::DisposedError("Cannot access a disposed object: " + base::dottedName(typeid(*this)));
    OvxValuePool::Instance().Dealloc(base::shared(*this));
    _disposed = true;
}

void OvxValueBase::describe(base::TypeBuilder<OvxValueBase>& type) { type.abstract(); }

}  // namespace Engine
