#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/entities/game_component.h"
#include "common/events/event_dispatcher.h"
#include "host/scene/scene_object.h"

namespace ovix::Entities {

class GameEntityMgr;

enum class UpdateType { PreUpdateType = 0, MidUpdateType = 1, LaterUpdateType = 2, FixedUpdateType = 3 };

/// A thing in the game: its components, its messages, and a graphic root in the scene that carries its pose and its
/// visual object. Lives in a shared_ptr. Main thread.
///
/// A scene load may destroy the graphic root. The entity then goes on without it: what would reach the root is skipped,
/// and what reads it gives the origin and the identity.
class GameEntity : public base::Object {
public:
    using Components = std::vector<std::shared_ptr<GameComponent>>;

    /// Glides between fixed steps instead of jumping to each new position.
    bool lerpUpdate = false;

    GameEntity();
    /// With the graphic root under `root`, at the world's origin.
    explicit GameEntity(const host::Ref<host::SceneObject>& root);

    /// Initialises every component, also those that already were.
    void init();
    bool isInited() const { return _inited; }
    void setIsInited(bool inited) { _inited = inited; }

    /// Destroys the components now, without detaching them, and the graphic root at the end of the frame.
    void destory();
    bool isDestoryed() const { return _isDestroyed; }
    void setIsDestoryed(bool destroyed) { _isDestroyed = destroyed; }
    /// A marked entity is inactive, and its manager's next pass destroys it.
    bool needDestory() const { return _needDestroy; }
    void setNeedDestory(bool need);

    /// An inactive entity is hidden and gets no updates.
    bool Active() const { return _isActive; }
    void setActive(bool active);
    void onActiveChanged(bool active);

    /// The manager that holds it, or null.
    GameEntityMgr* gameWorld() const { return _gameWorld.get(); }
    void setGameWorld(GameEntityMgr* world);
    /// Whether a world puts the graphic root under its own root.
    bool autoBind() const { return _autoBind; }
    void setAutoBind(bool autoBind) { _autoBind = autoBind; }

    const std::string& name() const { return _name; }
    void setName(std::string name);

    // Components.

    /// False when it has one of exactly that class.
    bool addComponent(std::shared_ptr<GameComponent> c);
    /// Detaches it at once. False when it is not among the components.
    bool removeComponent(std::shared_ptr<GameComponent> c);
    /// The first that is a T, or null.
    template <class T>
    std::shared_ptr<T> getComponent() const {
        for (const auto& component : _componentList)
            if (auto found = std::dynamic_pointer_cast<T>(component)) return found;
        return nullptr;
    }
    const Components& componentList() const { return _componentList; }

    // Messages. They travel in the dispatcher's cached record.

    void on(std::string_view nEventId, EventOvix::EventHandler handler) {
        _evtDispatch.on(nEventId, std::move(handler));
    }
    void off(std::string_view nEventId, const EventOvix::EventHandler& handler) { _evtDispatch.off(nEventId, handler); }
    void dispatch(std::string_view nEventId, base::Value data = {});
    /// `target` is for overrides.
    virtual void sendMessage(std::string_view messageType, base::Value data = {}, const base::Value& target = {});

    // Phases. Each does nothing while the entity is inactive.

    void preUpdate(float elapsed_time);
    /// Ends with `updatePosition`.
    void update(float elapsed_time);
    void lateUpdate(float elapsed_time);
    /// With the engine's fixed step, which no time multiple touches.
    void fixedUpdate();

    /// One phase, whether active or not. Components that are not initialised yet are, even disabled ones.
    void updateComponent(UpdateType type, float elapsed);

    // Pose.

    /// The graphic root's local position as the logic wants it. Once initialised, the root follows at the next
    /// `update`.
    const host::Vec3& position() const { return _vtrPos; }
    void setPosition(const host::Vec3& position);
    bool IsPosDirty() const { return _posDirty; }
    void setIsPosDirty(bool dirty) { _posDirty = dirty; }
    void updatePosition();

    /// These five are in world space.
    host::Vec3 worldPos() const;
    host::Quat rotation() const;
    host::Vec3 forward() const { return rotation() * host::axis::forward; }
    host::Vec3 right() const { return rotation() * host::axis::right; }
    host::Vec3 up() const { return rotation() * host::axis::up; }
    void setRotation(const host::Quat& rotation);

    float scale() const { return _scale; }
    void setScale(float scale);

    const std::shared_ptr<GameEntity>& parent() const { return _parent; }
    /// The graphic root follows, keeping its local pose, when both roots are there.
    void setParent(std::shared_ptr<GameEntity> parent);

    // Looks.

    const host::Ref<host::SceneObject>& getGraphicRoot() const { return _graphicRoot; }
    const host::Ref<host::SceneObject>& getMeshGraphic() const { return _graphicGo; }
    /// Puts the visual object under the graphic root, keeping its local pose, and destroys the one before.
    void setGraphic(host::Ref<host::SceneObject> obj);

    bool renderVisible() const { return _renderVisible; }
    void setRenderVisible(bool visible);
    /// The visual object's render layer.
    int gameLayer() const { return _layer; }
    void setGameLayer(int layer);

protected:
    float _timeMultiple = 1;

private:
    friend class GameComponent;

    /// A walk over the components that is under way. Removing a component moves it back, so that the one after goes
    /// next.
    struct Walk {
        std::ptrdiff_t index;
        Walk* outer;
    };

    /// Safe against whatever `visit` does to the list or to the entity.
    template <class Visitor>
    void forEachComponent(Visitor visit);
    void placeRoot(const host::Vec3& localPosition);

    // What every frame reads comes first.
    bool _isActive = true;
    bool _needDestroy = false;
    bool _isDestroyed = false;
    bool _posDirty = true;
    Components _componentList;
    Walk* _walks = nullptr;  ///< Innermost first.
    host::Ref<host::SceneObject> _graphicRoot;
    host::Vec3 _vtrPos;
    host::Vec3 _prePos;  ///< Where the graphic root stood at the last fixed step.

    bool _inited = false;
    bool _renderVisible = true;
    bool _autoBind = true;
    int _layer = 0;
    float _scale = 1;
    std::string _name;
    host::Ref<host::SceneObject> _graphicGo;
    std::shared_ptr<GameEntity> _parent;
    BackReference<GameEntityMgr> _gameWorld;
    EventOvix::EventDispatcher _evtDispatch;
    Anchor<GameEntity> _anchor{this};  ///< Last, so that the components' destructors see no entity.
};

}  // namespace ovix::Entities
