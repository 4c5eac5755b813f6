#include "common/entities/game_component.h"

#include "common/entities/game_entity.h"

namespace ovix::Entities {

void GameComponent::init() {
    onInit();
    _inited = true;
}

void GameComponent::destroy() {
    --_compCount;
    onDestroy();
}

bool GameComponent::isDestroyed() const { return gameEntity() ? gameEntity()->isDestoryed() : _inited; }

void GameComponent::attach(GameEntity* obj) {
    _gameEntity.set(obj ? &obj->_anchor : nullptr);
    onAttach();
}

void GameComponent::detach() {
    const auto keepAlive = weak_from_this().lock();
    onDetach();
    if (_inited) destroy();
    _gameEntity.set(nullptr);
}

void GameComponent::setEnable(bool enable) {
    if (std::exchange(_enable, enable) == enable) return;
    if (enable)
        onEnable();
    else
        onDisable();
}

}  // namespace ovix::Entities
