/*
 * Drives a component's life from three inputs: its own flag, its object's activity and whether the
 * application plays. `refresh` compares the wanted state with `_live` and runs the hooks for the
 * difference, while `retire` runs the closing ones before the component is detached.
 */
#include "host/scene/component.h"

#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/app/log.h"
#include "host/scene/world.h"

namespace host {

const std::string& Component::name() const { return _owner ? _owner->name() : Object::name(); }
void Component::setName(std::string name) { sceneObject().setName(std::move(name)); }

SceneObject& Component::sceneObject() const { return base::deref(_owner, "scene object of a component"); }
Transform& Component::transform() const { return sceneObject().transform(); }

void Component::setEnabled(bool enabled) {
    _enabled = enabled;
    // Earlier the flag is only stored; `refresh` reads it once creation is over.
    if (_stage == Stage::Created) refresh();
}

void Component::refresh() {
    // During `onCreate` a nested call is ignored, since the outer one goes on to apply the final
    // state.
    if (_dying || _stage == Stage::Creating) return;
    if (_stage == Stage::Attached) {
        if (!_owner->activeInHierarchy() || !(application().isPlaying || runsWhileEditing())) return;
        _stage = Stage::Creating;
        guarded([this] { onCreate(); }, this);
        _stage = Stage::Created;
        // `onCreate` may have destroyed the component, and then the closing hooks have already
        // run.
        if (_dying) return;
    }
    // Outside the check for a change, because a disabled behaviour can still have routines that
    // must end here.
    if (!_owner->activeInHierarchy()) leaveScene();
    const bool live = _enabled && _owner->activeInHierarchy();
    if (live == _live) return;
    // Set before the hook, so that an `onEnable` that disables the component again gets its
    // `onDisable`.
    setLive(live);
    guarded([this, live] { live ? onEnable() : onDisable(); }, this);
}

void Component::retire() {
    if (std::exchange(_dying, true)) return;
    leaveScene();
    if (_live) {
        setLive(false);
        guarded([this] { onDisable(); }, this);
    }
    if (_stage != Stage::Attached) guarded([this] { onDestroy(); }, this);
}

void Component::destroyNow() {
    if (_dying) return;
    if (_owner) retire();
    // The hooks may have destroyed the whole object, and this component with it.
    if (_owner && !isDestroyed()) _owner->detach(*this);
    markDestroyed();
}

void Component::describe(base::TypeBuilder<Component>& type) {
    type.extends<Object>().abstract().field("enabled", &Component::_enabled);
}

}  // namespace host
