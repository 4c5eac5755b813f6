#pragma once

#include "host/scene/behaviour.h"

namespace Engine {

/// The common base of the client's behaviours. An override of `onCreate` calls this one.
class BehaviourBase : public host::Behaviour {
public:
    /// The scene object's own flag, whatever its parents' are.
    virtual bool visible() const { return sceneObject().activeSelf(); }
    virtual void setVisible(bool visible) { sceneObject().setActive(visible); }

    static void describe(base::TypeBuilder<BehaviourBase>& type);

protected:
    void onCreate() override { usesGuiLayout = false; }
};

}  // namespace Engine
