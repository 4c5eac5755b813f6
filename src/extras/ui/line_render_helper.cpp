/*
 * Keeps a line renderer's points on a list of target transforms. onCreate finds and sets up the
 * renderer, setTargets swaps the list, and onUpdate copies the positions, one point for each
 * target in list order.
 */
#include "extras/ui/line_render_helper.h"

#include "base/type_builder.h"
#include "host/gfx/renderer.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"

namespace ovix::extras {

void LineRenderHelper::onCreate() {
    _line = sceneObject().getComponent<host::gfx::LineRenderer>();
    if (!_line) {
        // Without a renderer there is nothing to draw on, so updates are turned off.
        setEnabled(false);
        return;
    }
    _line->shadowCastingMode = host::gfx::ShadowCastingMode::Off;
    _line->receivesShadows = false;
    _line->inWorldSpace = true;
    _line->usesLightProbes = false;
    _line->usesReflectionProbes = false;
    _line->tilesTexture = true;
    // Read once at creation: a world x scale of 1.5 gives a width scale of 3.
    _line->widthScale = 2 * transform().worldScale().x;
}

void LineRenderHelper::setTargets(std::vector<host::Ref<host::Transform>> targets) {
    _targets = std::move(targets);
    // An empty list turns updates off and leaves the renderer's old points in place.
    setEnabled(!_targets.empty());
    if (_line && !_targets.empty()) _line->points.resize(_targets.size());
}

void LineRenderHelper::onUpdate() {
    if (!_line || _targets.empty()) return;
    // Authored targets never pass the setter, so the points are sized here.
    _line->points.resize(_targets.size());
    // A null target keeps its slot, so later targets stay matched to their points.
    for (std::size_t i = 0; i < _targets.size(); ++i)
        if (_targets[i]) _line->points[i] = _targets[i]->position();
}

void LineRenderHelper::describe(base::TypeBuilder<LineRenderHelper>& type) {
    type.extends<host::Behaviour>();
    type.field("Targets", &LineRenderHelper::_targets);
}

}  // namespace ovix::extras
