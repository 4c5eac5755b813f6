/*
 * Derives a camera's pixel size, aspect ratio and matrices from its fields, with overrides taking
 * precedence, and renders a camera on demand. Enabling and disabling keep a shared roster up to
 * date, which `all` exposes and `main` searches. `renderNow` hands over to the common camera
 * rendering, while `renderNowWith` culls, sets up, clears, draws and submits by itself.
 */
#include "host/gfx/camera.h"

#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/gfx/command_queue.h"
#include "host/gfx/frame.h"
#include "host/gfx/roster.h"

namespace host::gfx {

void describe(base::TypeBuilder<CameraType>& type) {
    OVIX_VALUES(type, CameraType, Game, SceneView, Preview, VR, Reflection);
}

void describe(base::TypeBuilder<ClearMode>& type) { OVIX_VALUES(type, ClearMode, Sky, SolidColor, DepthOnly, Nothing); }

Ref<Camera> Camera::main() {
    for (Camera* camera : all())
        if (camera->sceneObject().tag == mainCameraTag) return camera;
    // Reached also when cameras are enabled but none carries the tag, so callers must handle null.
    return nullptr;
}

std::span<Camera* const> Camera::all() { return Roster<Camera>::all(); }

void Camera::onEnable() {
    Roster<Camera>::join(this);
    joinFrameLoop();
}

void Camera::onDisable() { Roster<Camera>::leave(this); }

Vec2Int Camera::pixelSize() const {
    return pixelSizeOverride.value_or(target ? target->size() : Vec2Int(screen().width, screen().height));
}

float Camera::aspect() const {
    const Vec2 size = pixelSize();
    // The size was converted to floats, so the division keeps its fraction. A height of zero gives
    // 1.
    return aspectOverride.value_or(size.y > 0 ? size.x / size.y : 1);
}

Mat4 Camera::projection() const {
    if (projectionOverride) return *projectionOverride;
    if (!orthographic) return perspective(fieldOfView, aspect(), nearPlane, farPlane);
    // A size of 5 with an aspect of 2 shows 20 units across and 10 up.
    const float halfWidth = orthographicSize * aspect();
    return host::orthographic(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearPlane, farPlane);
}

Mat4 Camera::worldToCamera() const {
    return worldToCameraOverride ? *worldToCameraOverride : viewMatrix(transform().position(), transform().rotation());
}

Vec3 Camera::worldToScreen(const Vec3& point) const {
    const Vec3 inView = transformPoint(worldToCamera(), point);
    const Vec2 clip = projectPoint(projection(), inView);
    // Clip coordinates run from -1 to 1, so 0.5 on a width of 800 becomes pixel 600. View space
    // looks along negative z, hence the sign.
    return {(clip * 0.5f + 0.5f) * Vec2(pixelSize()), -inView.z};
}

void Camera::renderNow() {
    // The span below points at this local, which must live until the call returns.
    const Ref<Camera> self = this;
    renderCameras({&self, 1});
}

void Camera::renderNowWith(const Ref<Shader>& shader) {
    const std::optional<CullingParameters> parameters = CullingParameters::of(*this);
    // Leaves before anything is queued, so not even the clear happens.
    if (!parameters) return;
    const RenderContext context;
    const CullingResults visible = context.cull(*parameters);
    const Ref<Material> material = makeAsset<Material>(shader);
    context.setUpCamera(*this);
    commandQueue().pending().add(command::Clear::of(*this));
    for (const Ref<Renderer>& renderer : visible.renderers()) {
        // Such a renderer is drawn into shadow atlases alone, and this is a pass of the camera.
        if (renderer->shadowCastingMode == ShadowCastingMode::ShadowsOnly) continue;
        // The renderer's own materials only set the number of draws; each slot uses the one
        // replacement material.
        for (int slot = 0; slot < std::ssize(renderer->materials); ++slot)
            commandQueue().pending().add(command::Draw::of(*renderer, slot, material, allPasses));
    }
    context.submit();
}

void Camera::describe(base::TypeBuilder<Camera>& builder) {
    builder.extends<Component>();
    OVIX_FIELDS(builder, Camera, type, clearMode, background, nearPlane, farPlane, fieldOfView, orthographic,
                orthographicSize, cullingMask, depth, target, isOverlay, allowsMultisampling, allowsHdr);
}

}  // namespace host::gfx
