#pragma once

#include <vector>

#include "host/scene/behaviour.h"

namespace host::gfx {
class LineRenderer;
}

namespace ovix::extras {

/// Draws its object's line through the world positions of `Targets`, in order, every frame. Main thread.
class LineRenderHelper : public host::Behaviour {
public:
    const std::vector<host::Ref<host::Transform>>& Targets() const { return _targets; }
    /// An empty list switches the behaviour off.
    void setTargets(std::vector<host::Ref<host::Transform>> targets);

    static void describe(base::TypeBuilder<LineRenderHelper>& type);

protected:
    void onCreate() override;

private:
    void onUpdate() override;

    std::vector<host::Ref<host::Transform>> _targets;
    host::Ref<host::gfx::LineRenderer> _line;
};

}  // namespace ovix::extras
