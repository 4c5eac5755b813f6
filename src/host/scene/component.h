#pragma once

#include "host/scene/object.h"

namespace host {

class SceneObject;
class Transform;

/// Something attached to a scene object, which owns it.
///
/// `onCreate` runs once, as soon as the object is active: inside `addComponent` when it already is. `onEnable` and
/// `onDisable` bracket the times in which the component is enabled on an active object. `onDestroy` runs only after an
/// `onCreate`. An exception in a hook is logged. Constructors and destructors must not touch the scene.
class Component : public Object {
public:
    const std::string& name() const override;
    void setName(std::string name) override;

    /// Both throw NullReferenceError before the component is attached.
    SceneObject& sceneObject() const;
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    /// Between `onEnable` and `onDisable`.
    bool isActiveAndEnabled() const { return _live; }

    static void describe(base::TypeBuilder<Component>& type);

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    /// Whether the hooks also run while the application is not playing.
    virtual bool runsWhileEditing() const { return true; }

private:
    friend class Behaviour;
    friend class SceneObject;
    friend class World;

    enum class Stage { Attached, Creating, Created };

    /// Runs whichever hooks bring the component in line with its own flag and its object's.
    void refresh();
    void destroyNow() override;
    /// Runs the closing hooks, once.
    void retire();

    // For Behaviour, whose subclasses need not call their base's hooks.
    virtual void setLive(bool live) { _live = live; }
    virtual void leaveScene() {}

    SceneObject* _owner = nullptr;
    Stage _stage = Stage::Attached;
    bool _enabled = true;
    bool _live = false;
    bool _dying = false;
};

}  // namespace host
