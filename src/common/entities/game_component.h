#pragma once

#include <cstdint>

#include "base/object.h"
#include "common/entities/back_reference.h"

namespace ovix::Entities {

class GameEntity;

/// One aspect of an entity's logic; the game derives from it and overrides the hooks. Lives in a shared_ptr, which its
/// entity holds. Times are in seconds. Main thread.
class GameComponent : public base::Object {
public:
    GameComponent() { ++_compCount; }
    GameComponent(const GameComponent&) = delete;
    GameComponent& operator=(const GameComponent&) = delete;

    /// Constructions less `destroy` calls, for finding leaks.
    static std::uint32_t staticgame_components_count() { return _compCount; }

    /// The entity calls it when it joins a manager, or else before the component's first phase or activity change.
    virtual void init();
    virtual bool inited() const { return _inited; }
    void destroy();
    /// Its entity is destroyed; or, without an entity, it was initialised.
    bool isDestroyed() const;

    /// Null while detached, and once the entity's memory is gone.
    GameEntity* gameEntity() const { return _gameEntity.get(); }
    void attach(GameEntity* obj);
    /// Destroys it too when it was initialised.
    void detach();

    /// A disabled component gets no phase calls and no activity changes.
    bool enable() const { return _enable; }
    void setEnable(bool enable);

    void preUpdate(float elapsed_time) { onPreUpdate(elapsed_time); }
    void update(float elapsed_time) { onUpdate(elapsed_time); }
    void lateUpdate(float elapsed_time) { onLateUpdate(elapsed_time); }
    void fixedUpdate(float elapsed_time) { onFixedUpdate(elapsed_time); }

    virtual void onInit() {}
    virtual void onPreUpdate(float /*elapsed_time*/) {}
    virtual void onUpdate(float /*elapsed_time*/) {}
    virtual void onLateUpdate(float /*elapsed_time*/) {}
    virtual void onFixedUpdate(float /*elapsed_time*/) {}
    virtual void onDestroy() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onActiveChanged(bool /*active*/) {}
    virtual void onAttach() {}
    virtual void onDetach() {}

protected:
    bool _updateInvisible = true;  ///< For derived components; the entity does not look at it.

private:
    static inline std::uint32_t _compCount = 0;

    bool _inited = false;
    bool _enable = true;
    BackReference<GameEntity> _gameEntity;
};

}  // namespace ovix::Entities
