#pragma once

#include "common/entities/game_entity_mgr.h"

namespace ovix::Entities {

/// An entity manager with a root in the scene and with control over time. The root lasts until the next scene load.
class GameWorld : public GameEntityMgr {
public:
    /// Scales `elapsed_time` by the time multiple.
    void update(float elapsed_time) override { GameEntityMgr::update(_timeMultiple * elapsed_time); }

    const host::Ref<host::SceneObject>& root() const { return _root; }
    /// Both keep the local pose. Without a root, or without the object, they do nothing.
    void addToRoot(const host::Ref<host::SceneObject>& object);
    void addToRoot(const GameEntity& entity) { addToRoot(entity.getGraphicRoot()); }

    const std::shared_ptr<GameEntity>& currentCamera() const { return _curCameraEntiy; }
    void setCurrentCamera(std::shared_ptr<GameEntity> camera) { _curCameraEntiy = std::move(camera); }

    /// Slows or hastens this world's frame phases; neither the fixed phase nor the engine.
    float timeMultiple() const { return _timeMultiple; }
    void setTimeMultiple(float multiple) { _timeMultiple = multiple; }
    void resetTimeMultiple() { _timeMultiple = 1; }
    /// An event handler. Throws InvalidCastError when the data is no float.
    void onTimeMultiple(EventOvix::EventBase& evtObj) { _timeMultiple = evtObj.data().as<float>(); }

    /// Stops the engine's time, and brings it back to the scale that it had.
    bool pause() const { return _pause; }
    void setPause(bool pause);
    /// Sets the engine's time scale, even while paused.
    float gameSpeed() const { return _gameSpeed; }
    void setGameSpeed(float speed);

protected:
    void preAddGameEntity(GameEntity& entity) override;
    void preDestroyGameEntity(GameEntity& entity) override;

private:
    bool _pause = false;
    float _gameSpeed = 1;
    float _preTimeScale = 1;
    float _timeMultiple = 1;
    std::shared_ptr<GameEntity> _curCameraEntiy;
    host::Ref<host::SceneObject> _root = host::SceneObject::create("GameWorldRoot");
};

}  // namespace ovix::Entities
