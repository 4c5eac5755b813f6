#include "common/entities/game_entity_mgr.h"

#include <algorithm>

// Any callback may change the lists or let go of the manager. So the walks go by index, check it against the present
// size, and hold on to the entity that they are calling.
namespace ovix::Entities {

template <class Step>
void GameEntityMgr::sweep(Step step) {
    for (std::size_t i = 0, count = _entityList.size(); i < std::min(count, _entityList.size());) {
        const std::shared_ptr<GameEntity> entity = _entityList[i];
        if (entity->isDestoryed() || entity->needDestory()) {
            drop(_entityList.begin() + i);
            count = _entityList.size();
        } else {
            step(*entity);
            ++i;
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
    runMainPass(elapsed);
    sweep([elapsed](GameEntity& entity) { entity.lateUpdate(elapsed); });
    updateRecycleEntity();
}

void GameEntityMgr::runMainPass(float elapsed) {
    for (std::size_t i = 0, count = _entityList.size(); i < std::min(count, _entityList.size()); ++i)
        std::shared_ptr(_entityList[i])->update(elapsed);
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
    _entityList.erase(position);
    tryDestory(std::move(entity));
}

void GameEntityMgr::tryDestory(std::shared_ptr<GameEntity> e) {
    if (!e || !e->needDestory() || e->isDestoryed()) return;
    preDestroyGameEntity(*e);
    e->setGameWorld(nullptr);
    e->destory();
}

}  // namespace ovix::Entities
