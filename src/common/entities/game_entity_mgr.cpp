/*
 * Keeps the entities in order, runs them through their phases and takes out those that are marked
 * or destroyed. Marking and destroying are separate steps: a marked entity waits in the recycle
 * queue and leaves through `drop`, either when a sweep meets it or when the queue is drained at
 * the end of `update` or `fixedUpdate`. `drop` corrects every walk under way before it destroys
 * anything, so passes and removals may nest.
 */
#include "common/entities/game_entity_mgr.h"

#include <algorithm>

// Any callback may change the lists or let go of the manager. So the walks go by index, which a removal moves back,
// check it against the present size, and hold on to the entity that they are calling.
namespace ovix::Entities {
namespace {

/// Enters a walk into the manager's list of walks for as long as it lasts.
template <class Walk>
struct WalkScope {
    // The list head points into this very object, so a scope cannot be copied, and the manager
    // must outlive it. The `keepAlive` of the public methods sees to that when a shared_ptr owns
    // the manager.
    WalkScope(Walk*& list, std::ptrdiff_t count) : walks(list), walk{0, count, list} { walks = &walk; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;
    ~WalkScope() { walks = walk.outer; }

    Walk*& walks;
    Walk walk;
};

}  // namespace

template <class Step>
void GameEntityMgr::sweep(Step step) {
    WalkScope scope(_walks, std::ssize(_entityList));
    for (Walk& walk = scope.walk; walk.index < std::min(walk.count, std::ssize(_entityList)); ++walk.index) {
        const std::shared_ptr<GameEntity> entity = _entityList[walk.index];
        if (entity->isDestoryed() || entity->needDestory()) {
            // With A, B, C and B marked, the walk stands at 1. `drop` moves it back to 0, and the
            // loop's increment returns it to 1, where C now is.
            drop(_entityList.begin() + walk.index);
            // The limit becomes the whole list, so after a drop this pass also reaches entities
            // that were appended while it ran.
            walk.count = std::ssize(_entityList);
        } else {
            step(*entity);
        }
    }
}

bool GameEntityMgr::addGameEntity(std::shared_ptr<GameEntity> e, bool managed) {
    GameEntity& entity = base::deref(e, "entity");
    if (entity.gameWorld() == this) return false;

    const auto keepAlive = weak_from_this().lock();
    entity.setGameWorld(this);
    entity.setAutoBind(!managed);
    preAddGameEntity(entity);
    // The entity has its world by now but is not listed yet, so a pass started from `init` cannot
    // reach it half initialised.
    entity.init();
    _entityList.push_back(std::move(e));
    return true;
}

void GameEntityMgr::removeGameEntity(std::shared_ptr<GameEntity> e) {
    const auto keepAlive = weak_from_this().lock();
    if (e && !e->needDestory()) markForDestruction(std::move(e));
}

void GameEntityMgr::removeAllGameEntity(bool destroyImmed) {
    const auto keepAlive = weak_from_this().lock();
    for (std::size_t i = 0; i < _entityList.size(); ++i) markForDestruction(_entityList[i]);
    if (destroyImmed) updateRecycleEntity();
}

void GameEntityMgr::markForDestruction(std::shared_ptr<GameEntity> e) {
    e->setNeedDestory(true);
    addRecycleEntity(std::move(e));
}

void GameEntityMgr::update(float elapsed) {
    const auto keepAlive = weak_from_this().lock();
    sweep([elapsed](GameEntity& entity) { entity.preUpdate(elapsed); });
    // Nothing is dropped here. An entity marked since the first sweep is inactive, so its `update`
    // does nothing, and the late sweep takes it out.
    runMainPass(elapsed);
    sweep([elapsed](GameEntity& entity) { entity.lateUpdate(elapsed); });
    updateRecycleEntity();
}

void GameEntityMgr::runMainPass(float elapsed) {
    WalkScope scope(_walks, std::ssize(_entityList));
    for (Walk& walk = scope.walk; walk.index < std::min(walk.count, std::ssize(_entityList)); ++walk.index)
        std::shared_ptr(_entityList[walk.index])->update(elapsed);
}

void GameEntityMgr::fixedUpdate() {
    const auto keepAlive = weak_from_this().lock();
    sweep([](GameEntity& entity) { entity.fixedUpdate(); });
    updateRecycleEntity();
}

void GameEntityMgr::updateRecycleLogic() {
    const auto keepAlive = weak_from_this().lock();
    sweep([](GameEntity&) {});
}

void GameEntityMgr::updateRecycleEntity() {
    const auto keepAlive = weak_from_this().lock();
    while (!_recyEntityList.empty()) {
        const std::shared_ptr<GameEntity> entity = std::move(_recyEntityList.front());
        _recyEntityList.pop_front();
        // Forgotten before the drop, so that a callback can queue it anew. If a sweep was faster,
        // the entity is no longer listed and nothing more happens.
        _recycling.erase(entity.get());
        if (const auto listed = std::ranges::find(_entityList, entity); listed != _entityList.end()) drop(listed);
    }
}

void GameEntityMgr::addRecycleEntity(std::shared_ptr<GameEntity> e) {
    if (_recycling.insert(e.get()).second) _recyEntityList.push_back(std::move(e));
}

void GameEntityMgr::drop(Entities::const_iterator position) {
    // Off the list first, or a component that empties the world from `onDestroy` would destroy its entity again.
    std::shared_ptr<GameEntity> entity = *position;
    // Taken before `erase` invalidates the iterator. For a walk at 2 of 5, dropping entry 0 gives
    // 1 of 4, and dropping entry 4 gives 2 of 4. Dropping entry 0 while at 0 gives -1 until the
    // increment, hence the signed index.
    const std::ptrdiff_t index = position - _entityList.begin();
    _entityList.erase(position);
    for (Walk* walk = _walks; walk; walk = walk->outer) {
        if (index <= walk->index) --walk->index;
        if (index < walk->count) --walk->count;
    }
    tryDestory(std::move(entity));
}

void GameEntityMgr::tryDestory(std::shared_ptr<GameEntity> e) {
    if (!e || !e->needDestory() || e->isDestoryed()) return;
    // The hook still sees the entity with its world and its components.
    preDestroyGameEntity(*e);
    e->setGameWorld(nullptr);
    e->destory();
}

}  // namespace ovix::Entities
