/*
 * Ties entities to the world's scene root as they come and go, and steers the engine's time scale,
 * which pausing and game speed both write.
 */
#include "common/entities/game_world.h"

#include "host/app/clock.h"

namespace ovix::Entities {

void GameWorld::addToRoot(const host::Ref<host::SceneObject>& object) {
    if (object && _root) object->transform().setParent(&_root->transform(), host::Keep::LocalPose);
}

void GameWorld::setPause(bool pause) {
    float& timeScale = host::clock().timeScale;
    // A second pause must not save the standstill of the first.
    const bool stoppedByUs = _pause && timeScale == 0;
    // Paused at scale 2, this saves 2; a second pause keeps it, and resuming restores 2. If
    // `setGameSpeed(3)` ran in between, a further pause saves 3.
    if (pause && !stoppedByUs) _preTimeScale = timeScale;
    timeScale = pause ? 0 : _preTimeScale;
    _pause = pause;
}

void GameWorld::setGameSpeed(float speed) {
    _gameSpeed = speed;
    host::clock().timeScale = speed;
}

void GameWorld::preAddGameEntity(GameEntity& entity) {
    if (entity.autoBind()) addToRoot(entity);
}

// Runs before `destory`, so the graphic root leaves the world's root without a visible jump.
void GameWorld::preDestroyGameEntity(GameEntity& entity) {
    if (entity.autoBind() && entity.getGraphicRoot())
        entity.getGraphicRoot()->transform().setParent(nullptr, host::Keep::WorldPose);
}

}  // namespace ovix::Entities
