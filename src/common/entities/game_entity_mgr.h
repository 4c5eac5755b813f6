#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_set>

#include "common/entities/game_entity.h"
#include "common/events/event_dispatcher_t.h"

namespace ovix::Entities {

/// Owns entities, runs their phases in order of addition, and destroys the marked ones between their calls.
///
/// The game drives it. A component's exception leaves the pass, whose rest does not run in that frame. Main thread.
class GameEntityMgr : public EventOvix::EventDispatcherT<float>, public base::Object {
public:
    using Entities = std::deque<std::shared_ptr<GameEntity>>;

    /// Fixed steps a second, as entities assume when they interpolate.
    static inline std::uint32_t LogicFrameRate = 30;

    /// Initialises and appends the entity; false when it is here already. A `managed` entity is placed in the scene by
    /// its creator, so it is not auto-bound. An entity of another manager stays in that one's list as well.
    bool addGameEntity(std::shared_ptr<GameEntity> e, bool managed = false);
    /// Marks the entity, which is destroyed by the next pass that drops entities. Null is ignored.
    void removeGameEntity(std::shared_ptr<GameEntity> e);
    void removeAllGameEntity(bool destroyImmed);
    const Entities& getAllEntitys() const { return _entityList; }

    /// The pre, main and late passes. An entity added during a pass normally joins in the next one.
    virtual void update(float elapsed);
    void fixedUpdate();

    /// Drops the marked and the destroyed entities, as a pass does, without updating the others.
    void updateRecycleLogic();
    /// Destroys the entities that wait in the recycle list.
    void updateRecycleEntity();
    void addRecycleEntity(std::shared_ptr<GameEntity> e);
    /// Destroys an entity that is marked and not destroyed yet.
    void tryDestory(std::shared_ptr<GameEntity> e);

protected:
    virtual void preAddGameEntity(GameEntity& /*entity*/) {}
    virtual void preDestroyGameEntity(GameEntity& /*entity*/) {}

private:
    friend class GameEntity;

    /// A pass that is under way. A removal from the list moves it back, so that no entity misses its call.
    struct Walk {
        std::ptrdiff_t index;
        std::ptrdiff_t count;  ///< How far it goes.
        Walk* outer;
    };

    /// Hands each live entity to `step` and drops the others.
    template <class Step>
    void sweep(Step step);
    void runMainPass(float elapsed);
    void drop(Entities::const_iterator position);
    void markForDestruction(std::shared_ptr<GameEntity> e);

    // Deques, since emptying a world takes every entity off the front.
    Entities _entityList;
    Entities _recyEntityList;
    Walk* _walks = nullptr;                            ///< Innermost first.
    std::unordered_set<const GameEntity*> _recycling;  ///< What `_recyEntityList` holds.
    Anchor<GameEntityMgr> _anchor{this};
};

}  // namespace ovix::Entities
