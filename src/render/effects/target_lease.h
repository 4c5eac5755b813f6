#pragma once

#include <utility>

#include "host/gfx/render_target.h"

namespace ovix::render {

/// Holds one target of the temporary pool and gives it back when the lease ends or takes another. For effects whose
/// owner never releases their output: game code may simply drop them. Move-only. Main thread.
class TargetLease {
public:
    TargetLease() = default;
    TargetLease(TargetLease&& other) noexcept : _target(std::exchange(other._target, nullptr)) {}
    TargetLease& operator=(TargetLease&& other) noexcept {
        if (this != &other) reset(std::exchange(other._target, nullptr));
        return *this;
    }
    ~TargetLease() { reset(); }

    /// Returns the held target to the pool and holds `target` in its place.
    void reset(host::Ref<host::gfx::RenderTarget> target = nullptr) {
        host::gfx::targetPool().release(std::exchange(_target, std::move(target)));
    }

    /// Not owning: the lease still returns it.
    const host::Ref<host::gfx::RenderTarget>& get() const { return _target; }
    explicit operator bool() const { return static_cast<bool>(_target); }

private:
    host::Ref<host::gfx::RenderTarget> _target;
};

}  // namespace ovix::render
