/*
 * Renders a mirrored view of the scene for each registered surface and source camera. The walk
 * over the registry drops surfaces that are not live; for the others it sets up the surface's
 * reflection camera from the source camera, mirrors its view, puts its near plane on the surface
 * and calls the given render function. Size and targets sit in a record per source camera.
 * `DoUpdate` ages these records, returns the targets of cameras that no longer come, and advances
 * the counter behind the frame skip.
 */
#include "render/pipeline/planar_reflection.h"

#include <algorithm>

#include "base/immortal.h"
#include "base/scope_exit.h"
#include "host/gfx/render_target.h"
#include "host/scene/scene_object.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/release_target.h"

namespace ovix::render {
namespace {

using Registry = base::OrderedMap<host::Ref<host::gfx::Renderer>, std::shared_ptr<PlanarReflection>>;

/// Never destroyed: its surfaces give their targets back to a pool that may already be gone at exit.
Registry& registry() {
    static base::Immortal<Registry> map;
    return *map;
}

// Zero counts as positive, so the result is never 0 and always names a corner.
float signOf(float value) { return value >= 0 ? 1.0f : -1.0f; }

}  // namespace

PlanarReflection::~PlanarReflection() { ReleaseAll(); }

void PlanarReflection::DoUpdate() {
    m_TempDataForCamera.clear();
    // `renderFor` sets the life to 2. The next update finds 2 and leaves 1, and the one after
    // finds 1 and lets the record go, unless the camera came back in between. Expired cameras are
    // collected first, as an erase would disturb this walk.
    for (auto& [camera, record] : m_DataForCameraMap)
        if (record.m_nLifeFrame-- <= 1) m_TempDataForCamera.push_back(camera);
    for (const host::Ref<host::gfx::Camera>& camera : m_TempDataForCamera) {
        DataForCamera& record = m_DataForCameraMap.at(camera);
        releaseTarget(record.m_ColorTexture);
        releaseTarget(record.m_DepthTexture);
        m_DataForCameraMap.erase(camera);
    }
    ++m_nCurrentFrame;
}

void PlanarReflection::ReleaseAll() {
    for (auto& [camera, record] : m_DataForCameraMap) {
        releaseTarget(record.m_ColorTexture);
        releaseTarget(record.m_DepthTexture);
    }
    m_DataForCameraMap = {};
}

void PlanarReflection::AddReflectionObj(const std::shared_ptr<PlanarReflection>& pPlanarReflection) {
    // The renderer is the key, and `RunAllReflectionObjs` removes a dead surface by its
    // `TargetRenderer`, so that field must not change while the surface is registered.
    if (pPlanarReflection) registry().tryAdd(pPlanarReflection->TargetRenderer, pPlanarReflection);
}

void PlanarReflection::RemoveReflectionObj(const host::Ref<host::gfx::Renderer>& pRenderer) {
    registry().erase(pRenderer);
}

const Registry& PlanarReflection::AllReflectionObjsMap() { return registry(); }

bool PlanarReflection::isLive() const {
    if (!TargetRenderer || !TargetRenderer->enabled()) return false;
    const host::SceneObject& object = TargetRenderer->sceneObject();
    return object.activeSelf() && object.activeInHierarchy();
}

void PlanarReflection::RunAllReflectionObjs(KorvaneAdditionalCameraData& pInCameraData,
                                            host::gfx::RenderContext& pContext, const KVPipelineSettings& settings,
                                            const RenderFuc& pRenderFuc) {
    if (!pInCameraData.m_bOnPlanarReflection || registry().empty()) return;
    // The owners' callbacks may register or drop surfaces, so the walk goes over a snapshot.
    static std::vector<std::shared_ptr<PlanarReflection>> surfaces;
    // Both lists are shared by all calls, so the render function must not start another walk from
    // inside this one.
    static std::vector<host::Ref<host::gfx::Renderer>> m_TempList;
    m_TempList.clear();
    surfaces.clear();
    for (const auto& [renderer, surface] : registry()) surfaces.push_back(surface);
    // Empties the snapshot on an exception too; otherwise it would keep dropped surfaces alive
    // until the next walk.
    const base::ScopeExit forget([] { surfaces.clear(); });
    for (const std::shared_ptr<PlanarReflection>& surface : surfaces) {
        if (!surface->isLive()) {
            m_TempList.push_back(surface->TargetRenderer);
            continue;
        }
        surface->renderFor(pInCameraData, pContext, settings, pRenderFuc);
    }
    for (const host::Ref<host::gfx::Renderer>& renderer : m_TempList) RemoveReflectionObj(renderer);
}

void PlanarReflection::renderFor(KorvaneAdditionalCameraData& source, host::gfx::RenderContext& context,
                                 const KVPipelineSettings& settings, const RenderFuc& render) {
    const host::Ref<host::gfx::Camera> sourceCamera = source.GetBelongCamera();
    if (!sourceCamera || !ReflectionCameraData) return;
    const host::Ref<host::gfx::Camera> reflectionCamera = ReflectionCameraData->GetBelongCamera();
    if (!reflectionCamera) return;
    DataForCamera* record = m_DataForCameraMap.find(sourceCamera);
    if (!record) record = &m_DataForCameraMap.add(sourceCamera, DataForCamera{.m_pCamera = sourceCamera});
    // Renewed before the skip and visibility tests, so a camera that skips a frame or looks away
    // keeps its targets.
    record->m_nLifeFrame = 2;

    // In 64 bits, so that the largest skip does not wrap the period to 0.
    if (std::uint64_t{m_nCurrentFrame} % (std::uint64_t{m_nFrameSkip} + 1) != 0) {
        // A skip of 2 makes the period 3: frames 0, 3 and 6 go on to render, and those between
        // only run this callback.
        if (m_pDataToShaderFuc) m_pDataToShaderFuc(source);
        return;
    }
    if (!sourceCamera->frustum().intersects(TargetRenderer->bounds())) return;

    // Must come first, since it writes both matrix overrides and would undo the ones set below.
    UpdateCamearaParams(sourceCamera, reflectionCamera);
    reflectionCamera->setEnabled(true);
    // Read from right to left: a world point is mirrored at the surface, then seen through the
    // source camera.
    reflectionCamera->worldToCameraOverride = sourceCamera->worldToCamera() * CaculateReflectMatrix(RefDir, Position);
    // The plane as normal and offset, positive on the side `RefDir` points to. `RefDir` (0,1,0)
    // and `Position` (0,2,0) give (0,1,0,-2), so a point at height 5 yields 3.
    const host::Vec4 clipPlane(RefDir, -glm::dot(RefDir, Position));
    // Reads the camera's view and projection, so the mirrored view has to be in place by now.
    reflectionCamera->projectionOverride = CalculateObliqueMatrix(clipPlane, *reflectionCamera);

    // The surface must not draw into its own reflection; it comes back whatever the render does.
    const host::Ref<host::gfx::Renderer> target = TargetRenderer;
    const host::Vec3 position = target->transform().position();
    const bool enabled = target->enabled();
    {
        // Tests both references again, because the render function may have destroyed either
        // object.
        const base::ScopeExit restore([&] {
            if (target) {
                target->setEnabled(enabled);
                target->transform().setPosition(position);
            }
            if (reflectionCamera) reflectionCamera->setEnabled(false);
        });
        target->transform().setPosition(sourceCamera->transform().position());
        target->setEnabled(false);

        const float width = static_cast<float>(sourceCamera->pixelWidth());
        const float height = static_cast<float>(sourceCamera->pixelHeight());
        const float k = std::min(width, height) / 1080.0f;
        // Scales with the shorter side and keeps the camera's aspect. With a `TargetSize` of 512,
        // 1920 x 1080 gives 512 x 288, and 3840 x 2160 gives 1024 x 576.
        record->m_vecSize = host::Vec2(k * TargetSize, k * TargetSize / (width / height));
        if (render) render(context, *ReflectionCameraData, settings, *record);
    }
    if (m_pDataToShaderFuc) m_pDataToShaderFuc(source);
}

// The normal must have length 1. For the normal (0,1,0) and a plane at height 2, the second row
// becomes 4 - y, which takes height 5 to -1.
host::Mat4 PlanarReflection::CaculateReflectMatrix(const host::Vec3& normal, const host::Vec3& positionOnPlane) {
    const float d = glm::dot(normal, positionOnPlane);
    host::Mat4 m(1.0f);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            host::element(m, row, column) = (row == column ? 1.0f : 0.0f) - 2 * normal[row] * normal[column];
        host::element(m, row, 3) = 2 * d * normal[row];
    }
    return m;
}

host::Mat4 PlanarReflection::CalculateObliqueMatrix(const host::Vec4& plane, const host::gfx::Camera& camera) {
    // A plane moves to camera space by the inverse transpose of the matrix that moves points.
    const host::Vec4 c = glm::transpose(host::inverted(camera.worldToCamera())) * plane;
    host::Mat4 m = camera.projection();
    // The corner of the far plane on the side the clip plane faces, taken back from clip space to
    // camera space.
    const host::Vec4 q = host::inverted(m) * host::Vec4(signOf(c.x), signOf(c.y), 1, 1);
    // Scaled so that the product with q is 2. The fourth row gives 1 for q, so the new third row
    // gives 2 - 1 = 1, and that corner keeps the depth of the far plane.
    const host::Vec4 scaled = c * (2.0f / glm::dot(c, q));
    // With depths from -1 to 1, the near plane is the sum of the third and fourth rows. This makes
    // the sum equal the clip plane, so whatever lies behind the surface is cut away.
    host::setRow(m, 2, scaled - host::row(m, 3));
    return m;
}

void PlanarReflection::UpdateCamearaParams(const host::Ref<host::gfx::Camera>& srcCamera,
                                           const host::Ref<host::gfx::Camera>& destCamera) {
    if (!srcCamera || !destCamera) return;
    const host::gfx::Camera& from = *srcCamera;
    host::gfx::Camera& to = *destCamera;
    to.clearMode = from.clearMode;
    to.background = from.background;
    to.farPlane = from.farPlane;
    to.nearPlane = from.nearPlane;
    to.orthographic = from.orthographic;
    to.fieldOfView = from.fieldOfView;
    to.aspectOverride = from.aspect();
    to.orthographicSize = from.orthographicSize;
    to.projectionOverride = from.projection();
    to.worldToCameraOverride = from.worldToCamera();
    // Depth and type are fixed values, not taken from the source camera.
    to.depth = -100;
    to.type = host::gfx::CameraType::Game;
}

}  // namespace ovix::render
