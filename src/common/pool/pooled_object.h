#pragma once

#include "base/value.h"

namespace ovix::common::Pool {

/// An object that a pool can recycle. It lives in a shared_ptr.
class IObject {
public:
    virtual ~IObject() = default;

    /// Each time it is handed out, with the caller's arguments.
    virtual void Alloc(const base::ValueList& args) = 0;
    /// When it is given back.
    virtual void Dealloc() = 0;
    /// When the pool discards it for good.
    virtual void Destroy() = 0;
};

}  // namespace ovix::common::Pool
