/*
 * Passes a target's position to a water material and makes the surface wobble after movement or a
 * press of the primary button.
 */
#include "extras/ui/set_water_height.h"

#include <cmath>

#include "base/type_builder.h"
#include "host/app/input.h"
#include "host/gfx/renderer.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"

namespace ovix::extras {

void SetWaterHeight::onCreate() {
    if (const auto renderer = sceneObject().getComponent<host::gfx::MeshRenderer>())
        _material = renderer->ownMaterial();
    // Starting from the real position keeps the first update from counting a jump from elsewhere.
    _lastPosition = transform().position();
}

void SetWaterHeight::onUpdate() {
    // Water with nothing to follow or nothing to show it on stays still.
    if (!_material || !Target) return;
    const host::Vec3 target = Target->position();
    _material->setFloat("_LevelOfWaterX", target.x);
    _material->setFloat("_LevelOfWaterY", target.y);
    _material->setFloat("_LevelOfWaterZ", target.z);
    if (host::input().wentDown(host::Key::PrimaryButton)) _damping = 0.3f;
    jitter();
}

void SetWaterHeight::jitter() {
    const host::Vec3 position = transform().position();
    const float moved = glm::distance(position, _lastPosition);
    // Moves under 0.00001 count as rest. _lastPosition is not updated then, so slow drift adds up
    // until it counts.
    if (moved * moved < 1e-10f) {
        if (_stepCount > 0) {
            // Once movement stops, the average step sets the strength: 0.06 over three steps gives
            // 0.02 * 15 = 0.3.
            _damping = _stepSum / static_cast<float>(_stepCount) * 15;
            _stepSum = 0;
            _stepCount = 0;
        }
    } else {
        _stepSum += moved;
        ++_stepCount;
        _lastPosition = position;
    }
    if (_damping == 0) return;
    _phase += 0.5f;
    // Zeroing before the write makes the last offset 0, so the water ends level.
    if (_damping < 0.005f) _damping = 0;
    JitterScale = std::sin(_phase) * _damping;
    _material->setFloat("_LevelOfWaterOffsetScale", JitterScale);
    // The fade is per update, not per second; 0.3 takes about 80 updates to drop below 0.005.
    _damping *= 0.95f;
}

void SetWaterHeight::describe(base::TypeBuilder<SetWaterHeight>& type) {
    type.extends<host::Behaviour>();
    type.field("Target", &SetWaterHeight::Target);
}

}  // namespace ovix::extras
