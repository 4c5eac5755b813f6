/*
 * Feeds shaders a clock that each behaviour sums from the frame times while it is enabled.
 * Enabling looks up the material or the renderers, each update adds the frame's time and writes
 * the vector, and disabling sets the sum back to zero. One behaviour writes to the material
 * itself, while the other fills a single block and hands it to all the renderers it found.
 */
#include "extras/ui/shader_time_helpers.h"

#include "base/type_builder.h"
#include "host/app/clock.h"
#include "host/gfx/renderer.h"
#include "host/scene/scene_object.h"
#include "host/ui/graphic.h"

namespace ovix::extras {
namespace {

const host::gfx::PropertyId& scriptTimeId() {
    static const host::gfx::PropertyId id = "_ScriptTime";
    return id;
}

}  // namespace

// At 40 seconds this gives (2, 40, 80, 120).
host::Vec4 scriptTime(float seconds) { return {seconds / 20, seconds, 2 * seconds, 3 * seconds}; }

void ShaderTimeHelper4Graphic::onEnable() {
    const auto graphic = sceneObject().getComponent<host::ui::Graphic>();
    // Looked up only here, so a material that the graphic changes to later is not fed before the
    // next enable.
    _material = graphic ? graphic->materialForRendering() : nullptr;
}

void ShaderTimeHelper4Graphic::onUpdate() {
    _time += host::clock().deltaTime();
    if (_material && _material->has(scriptTimeId())) _material->setVector(scriptTimeId(), scriptTime(_time));
}

void ShaderTimeHelper4Graphic::describe(base::TypeBuilder<ShaderTimeHelper4Graphic>& type) {
    type.extends<host::Behaviour>();
}

void ShaderTimeHelper4Rendeer::onEnable() {
    // As it always has: the flag keeps to the object's own renderers, whatever its name says.
    if (concludeChildren)
        _renderers = sceneObject().getComponents<host::gfx::Renderer>();
    else
        _renderers = sceneObject().getComponentsInChildren<host::gfx::Renderer>(
            includeInactive ? host::Inactive::Include : host::Inactive::Skip);
}

void ShaderTimeHelper4Rendeer::onUpdate() {
    _time += host::clock().deltaTime();
    _block.setVector(scriptTimeId(), scriptTime(_time));
    for (const auto& renderer : _renderers)
        if (renderer) renderer->setBlock(_block);
}

void ShaderTimeHelper4Rendeer::describe(base::TypeBuilder<ShaderTimeHelper4Rendeer>& type) {
    type.extends<host::Behaviour>();
    type.field("concludeChildren", &ShaderTimeHelper4Rendeer::concludeChildren);
    type.field("includeInactive", &ShaderTimeHelper4Rendeer::includeInactive);
}

}  // namespace ovix::extras
