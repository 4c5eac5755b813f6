#include "common/entities/game_entity.h"

#include <algorithm>

#include "base/scope_exit.h"
#include "common/entities/game_entity_mgr.h"
#include "host/app/clock.h"

namespace ovix::Entities {
namespace {

/// Initialises the component when that is still due, and answers whether it wants calls.
bool readyForCalls(GameComponent& component) {
    if (!component.inited()) component.init();
    return component.enable();
}

void runPhase(GameComponent& component, UpdateType type, float elapsed) {
    switch (type) {
        case UpdateType::PreUpdateType: return component.preUpdate(elapsed);
        case UpdateType::MidUpdateType: return component.update(elapsed);
        case UpdateType::LaterUpdateType: return component.lateUpdate(elapsed);
        case UpdateType::FixedUpdateType: return component.fixedUpdate(elapsed);
    }
}

}  // namespace

template <class Visitor>
void GameEntity::forEachComponent(Visitor visit) {
    const auto keepAlive = weak_from_this().lock();
    Walk walk{0, _walks};
    _walks = &walk;
    const base::ScopeExit end([&] { _walks = walk.outer; });
    for (; walk.index < std::ssize(_componentList); ++walk.index) {
        const std::shared_ptr<GameComponent> component = _componentList[walk.index];
        visit(*component);
    }
}

GameEntity::GameEntity() : _graphicRoot(host::SceneObject::create("")) {}

GameEntity::GameEntity(const host::Ref<host::SceneObject>& root) : _graphicRoot(host::SceneObject::create()) {
    if (root) _graphicRoot->transform().setParent(&root->transform(), host::Keep::WorldPose);
}

void GameEntity::init() {
    const auto keepAlive = weak_from_this().lock();
    forEachComponent([](GameComponent& component) { component.init(); });
    _inited = true;
}

void GameEntity::destory() {
    const auto keepAlive = weak_from_this().lock();
    _isActive = false;
    _inited = false;
    forEachComponent([](GameComponent& component) { component.destroy(); });
    [[maybe_unused]] const Components destroyed = std::exchange(_componentList, {});
    _isDestroyed = true;
    host::destroy(_graphicRoot);
}

void GameEntity::setNeedDestory(bool need) {
    _needDestroy = need;
    if (need) setActive(false);
}

void GameEntity::setActive(bool active) {
    if (std::exchange(_isActive, active) == active) return;
    const auto keepAlive = weak_from_this().lock();
    if (_graphicRoot) _graphicRoot->setActive(active);
    onActiveChanged(active);
}

void GameEntity::onActiveChanged(bool active) {
    forEachComponent([active](GameComponent& component) {
        if (readyForCalls(component)) component.onActiveChanged(active);
    });
}

void GameEntity::setGameWorld(GameEntityMgr* world) { _gameWorld.set(world ? &world->_anchor : nullptr); }

void GameEntity::setName(std::string name) {
    _name = std::move(name);
    if (_graphicRoot) _graphicRoot->setName(_name);
}

bool GameEntity::addComponent(std::shared_ptr<GameComponent> c) {
    GameComponent& added = base::deref(c, "component");
    for (const auto& present : _componentList)
        if (const GameComponent& other = *present; typeid(other) == typeid(added)) return false;
    _componentList.push_back(c);
    added.attach(this);
    return true;
}

bool GameEntity::removeComponent(std::shared_ptr<GameComponent> c) {
    if (std::ranges::find(_componentList, c) == _componentList.end()) return false;
    const auto keepAlive = weak_from_this().lock();
    c->detach();
    if (const auto left = std::ranges::find(_componentList, c); left != _componentList.end()) {
        const std::ptrdiff_t index = left - _componentList.begin();
        _componentList.erase(left);
        for (Walk* walk = _walks; walk; walk = walk->outer)
            if (index <= walk->index) --walk->index;
    }
    return true;
}

void GameEntity::dispatch(std::string_view nEventId, base::Value data) {
    _evtDispatch.dispatchCachedEvent(nEventId, std::move(data));
}

void GameEntity::sendMessage(std::string_view messageType, base::Value data, const base::Value& /*target*/) {
    if (_evtDispatch.hasEventListener(messageType)) dispatch(messageType, std::move(data));
}

void GameEntity::preUpdate(float elapsed_time) {
    if (_isActive) updateComponent(UpdateType::PreUpdateType, _timeMultiple * elapsed_time);
}

void GameEntity::update(float elapsed_time) {
    if (!_isActive) return;
    const auto keepAlive = weak_from_this().lock();
    updateComponent(UpdateType::MidUpdateType, _timeMultiple * elapsed_time);
    updatePosition();
}

void GameEntity::lateUpdate(float elapsed_time) {
    if (_isActive) updateComponent(UpdateType::LaterUpdateType, _timeMultiple * elapsed_time);
}

void GameEntity::fixedUpdate() {
    if (!_isActive) return;
    if (_graphicRoot) _prePos = _graphicRoot->transform().localPosition();
    updateComponent(UpdateType::FixedUpdateType, host::clock().fixedDeltaTime);
}

void GameEntity::updateComponent(UpdateType type, float elapsed) {
    forEachComponent([=](GameComponent& component) {
        if (readyForCalls(component)) runPhase(component, type, elapsed);
    });
}

void GameEntity::setPosition(const host::Vec3& position) {
    _vtrPos = position;
    _posDirty = true;
    if (!_inited) placeRoot(_vtrPos);
}

void GameEntity::updatePosition() {
    if (lerpUpdate) {
        const float sinceFixedStep = host::clock().time() - host::clock().fixedTime();
        placeRoot(host::lerp(_prePos, _vtrPos, sinceFixedStep * static_cast<float>(GameEntityMgr::LogicFrameRate)));
    } else if (std::exchange(_posDirty, false)) {
        placeRoot(_vtrPos);
    }
}

void GameEntity::placeRoot(const host::Vec3& localPosition) {
    if (_graphicRoot) _graphicRoot->transform().setLocalPosition(localPosition);
}

host::Vec3 GameEntity::worldPos() const { return _graphicRoot ? _graphicRoot->transform().position() : host::Vec3(); }

host::Quat GameEntity::rotation() const { return _graphicRoot ? _graphicRoot->transform().rotation() : host::Quat(); }

void GameEntity::setRotation(const host::Quat& rotation) {
    if (_graphicRoot) _graphicRoot->transform().setRotation(rotation);
}

void GameEntity::setScale(float scale) {
    _scale = scale;
    if (_graphicRoot) _graphicRoot->transform().setLocalScale(host::Vec3(scale));
}

void GameEntity::setParent(std::shared_ptr<GameEntity> parent) {
    if (parent != _parent && _graphicRoot && (!parent || parent->_graphicRoot))
        _graphicRoot->transform().setParent(parent ? &parent->_graphicRoot->transform() : nullptr,
                                            host::Keep::LocalPose);
    _parent = std::move(parent);
}

void GameEntity::setGraphic(host::Ref<host::SceneObject> obj) {
    if (obj == _graphicGo) return;
    if (const host::Ref<host::SceneObject> before = std::exchange(_graphicGo, obj)) {
        before->transform().setParent(nullptr, host::Keep::WorldPose);
        host::destroy(before);
    }
    if (!_graphicRoot || !obj) return;
    obj->transform().setParent(&_graphicRoot->transform(), host::Keep::LocalPose);
    obj->setLayer(_layer);
}

void GameEntity::setRenderVisible(bool visible) {
    _renderVisible = visible;
    if (_graphicGo && _graphicGo->activeSelf() != visible) _graphicGo->setActive(visible);
}

void GameEntity::setGameLayer(int layer) {
    _layer = layer;
    if (_graphicGo) _graphicGo->setLayer(layer);
}

}  // namespace ovix::Entities
