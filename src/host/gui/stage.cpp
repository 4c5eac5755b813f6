/*
 * Draws the widget tree over the finished frame. `checkMainCamera` sets up a camera and a handler
 * that, before rendering, puts `drawStage` back at the end of the rendering handlers; `drawStage`
 * then passes the camera to `StageCamera::draw`. That walks the root's children through `paint`,
 * which adds up the parents' offsets in design units, while the painter's transform scales them to
 * pixels.
 */
#include "host/gui/stage.h"

#include <glm/gtc/matrix_transform.hpp>

#include "base/immortal.h"
#include "host/app/frame_loop.h"
#include "host/app/log.h"
#include "host/gfx/render_settings.h"
#include "host/gui/painter.h"
#include "host/gui/root.h"

namespace host::gui {
namespace {

struct Stage {
    Ref<gfx::Camera> camera;
    bool hooked = false;
};

Stage& stage() {
    static base::Immortal<Stage> held;
    return *held;
}

void paint(Painter& painter, const Widget& widget, float originX, float originY) {
    if (!widget.visible() || widget.isDisposed()) return;
    const Rect rect{originX + widget.x, originY + widget.y, widget.width, widget.height};
    if (const auto* bar = dynamic_cast<const ProgressBar*>(&widget)) {
        painter.fill(rect, bar->background);
        // The filled part of the width: value 30 of 120 on a bar 200 wide fills 50. A maximum of 0
        // or less gives an empty bar instead of a division by zero.
        const double share = bar->max > 0 ? std::clamp(bar->value() / bar->max, 0.0, 1.0) : 0.0;
        painter.fill({rect.x, rect.y, rect.width * static_cast<float>(share), rect.height}, widget.color);
    } else if (const auto* text = dynamic_cast<const TextField*>(&widget)) {
        painter.text(text->text(), rect, text->fontSize, text->align, widget.color);
    } else if (dynamic_cast<const Shape*>(&widget)) {
        painter.fill(rect, widget.color);
    } else if (const auto* button = dynamic_cast<const Button*>(&widget)) {
        painter.fill(rect, widget.color);
        // Half the height, up to 28: a button 40 high gets size 20, and its line of 24 starts 8
        // below the top.
        const float fontSize = std::min(widget.height * 0.5f, 28.0f);
        const float top = rect.y + (rect.height - fontSize * 1.2f) / 2;
        painter.text(button->title, {rect.x, top, rect.width, rect.height}, fontSize, Align::Center, colors::white);
    }
    // Not part of the chain above, so that a component of a kind drawn there still paints its
    // children, after its own fill.
    if (const auto* component = dynamic_cast<const Component*>(&widget)) {
        // `paint` itself asks only for the widget's own switch; `onStage` also leaves out what a
        // gear hides.
        for (const auto& child : component->children())
            if (child->onStage()) paint(painter, *child, rect.x, rect.y);
    }
}

void drawStage() {
    if (const Ref<gfx::Camera> camera = stage().camera; camera && camera->isActiveAndEnabled()) {
        guarded([&] { StageCamera::draw(*camera); });
    }
}

/// Keeps the stage last among the rendering handlers, so that it draws over the pipeline's cameras.
void moveStageLast() {
    // Removed first, so that it is not added twice. In the first frame there is nothing to remove,
    // and the addition is what starts the drawing.
    frameLoop().rendering -= drawStage;
    frameLoop().rendering += drawStage;
}

}  // namespace

Ref<gfx::Camera> StageCamera::checkMainCamera() {
    Stage& held = stage();
    if (!held.camera) {
        const Ref<SceneObject> object = SceneObject::create(objectName);
        object->keepAcrossScenes();
        held.camera = object->addComponent<gfx::Camera>([](gfx::Camera& camera) {
            camera.clearMode = gfx::ClearMode::Nothing;
            camera.cullingMask = 0;
            camera.orthographic = true;
            camera.depth = 100;
            camera.isOverlay = true;
        });
        // The render pipeline composites the GUI through this camera.
        gfx::renderSettings().stageCamera = held.camera;
    }
    // Kept apart from the camera: when the camera is made anew, the handler is still there and
    // must not be added again.
    if (!held.hooked) {
        held.hooked = true;
        frameLoop().beforeRendering += moveStageLast;
    }
    return held.camera;
}

Ref<gfx::Camera> StageCamera::main() { return stage().camera; }

void StageCamera::draw(const gfx::Camera& camera) {
    GlyphAtlas* glyphs = guiGlyphs();
    if (!glyphs) return;
    Root& root = Root::inst();
    const Vec2Int size = camera.pixelSize();
    // One factor for both axes keeps proportions: 1920 pixels over a root 960 wide give 2. A root
    // without width would divide by zero.
    const float scale = root.width > 0 ? static_cast<float>(size.x) / root.width : 1;
    Painter painter(*glyphs, camera.output(), size);
    painter.place(glm::scale(Mat4(1), Vec3(scale, scale, 1)));
    for (const auto& child : root.children())
        if (child->onStage()) paint(painter, *child, 0, 0);
    painter.draw();
}

}  // namespace host::gui
