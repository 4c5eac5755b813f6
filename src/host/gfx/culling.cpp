/*
 * Works out what a camera sees and how the tiles of a shadow map look at the scene. Building a
 * CullingResults tests renderers and lights against the view frustum and stores those that pass in
 * a pooled Data, which copies of the handle share. The shadow queries run later from the stored
 * parameters and lights. The search for casters goes through all renderers again, because one
 * outside the view can still throw a shadow into it.
 */
#include "host/gfx/culling.h"

#include <numeric>

#include "base/immortal.h"
#include "host/gfx/prefetch.h"
#include "host/gfx/unproject.h"

namespace host::gfx {

struct CullingResults::Data {
    CullingParameters parameters;
    std::vector<Ref<Renderer>> renderers;
    std::vector<const Identity*> identities;  ///< Kept alive by `renderers`.
    std::vector<Ref<Light>> lights;
    std::vector<int> lightIndexMap;

    /// One that no handle holds any more, so that its lists are used again.
    static std::shared_ptr<Data> takeSpare() {
        static base::Immortal<std::vector<std::shared_ptr<Data>>> pool;
        // A count of 1 means that only the pool still holds it. Its old contents stay until the
        // constructor clears the lists.
        for (const std::shared_ptr<Data>& data : *pool)
            if (data.use_count() == 1) return data;
        return pool->emplace_back(std::make_shared<Data>());
    }
};

namespace {

constexpr float smallestExtent = 1e-3f;

/// In world space; none when the renderer has nothing to draw. It follows the renderer to its mesh once.
std::optional<Bounds> drawnBounds(const Renderer& renderer) {
    const Mesh* mesh = renderer.drawnMesh();
    if (!mesh) return {};
    return mesh->bounds().transformed(renderer.transform().localToWorld());
}

bool isUsable(const Mat4& matrix) {
    const float determinant = glm::determinant(matrix);
    return std::isfinite(determinant) && determinant != 0;
}

// Plane normals point into the frustum, so a light is dropped once its centre lies further outside
// a plane than its range: with a range of 5, a distance of -4 passes and -6 does not.
bool reachesInto(const Frustum& frustum, const Light& light) {
    const Vec3 center = light.transform().position();
    return std::ranges::all_of(frustum.planes,
                               [&](const Plane& plane) { return plane.signedDistance(center) >= -light.range; });
}

/// The camera's frustum, cut off at the shadow distance.
Frustum shadowedPart(const CullingParameters& parameters) {
    Frustum frustum = Frustum::fromMatrix(parameters.projection * parameters.worldToCamera);
    const Vec4 backwards = row(parameters.worldToCamera, 2);
    // The camera looks along -z in view space, so the distance to this plane is view z plus the
    // shadow distance. With 50, a point 30 ahead gives 20 and is inside; one 60 ahead gives -10
    // and is outside.
    frustum.planes.back() = {Vec3(backwards), backwards.w + parameters.shadowDistance};
    return frustum;
}

/// False when the box lies outside one of the planes and the light throws its shadow further out still.
bool mayShadow(const Frustum& receivers, const Bounds& box, const Light& light) {
    const Vec3 source = light.transform().position();
    const Vec3 direction = light.transform().forward();
    const bool directional = light.type == LightType::Directional;
    if (!directional && glm::distance(box.closestPoint(source), source) > light.range) return false;
    return std::ranges::all_of(receivers.planes, [&](const Plane& plane) {
        // The greatest signed distance of any corner; below 0 the whole box is outside this plane.
        const float innermost = plane.signedDistance(box.center) + glm::dot(glm::abs(plane.normal), box.extents);
        if (innermost >= 0) return true;
        // From outside, a shadow comes in only by travelling along the inward normal. A
        // directional light must shine that way; any other light must stand further out than the
        // box's innermost corner.
        return directional ? glm::dot(plane.normal, direction) > 1e-5f : plane.signedDistance(source) < innermost;
    });
}

/// Centre and radius, around the part of the view between two distances.
Vec4 sphereAroundSlice(const CullingParameters& parameters, float from, float to) {
    const Mat4 clipToView = inverted(parameters.projection);
    std::array<Vec3, 8> corners;
    Vec3 center;
    // Bit 0 of i picks left or right, bit 1 bottom or top, bit 2 the near or far end: 5 is right,
    // bottom, far.
    for (int i = 0; i < 8; ++i) {
        corners[i] = unprojectAtDistance(clipToView, {i & 1 ? 1 : -1, i & 2 ? 1 : -1}, i & 4 ? to : from);
        center += corners[i] / 8.0f;
    }
    // The radius is measured in view space, from the projection and the two distances alone, so it
    // stays the same while the camera moves or turns. The snapping in directionalShadowView needs
    // that, as its texel size follows from the radius.
    float radius = smallestExtent;
    for (const Vec3& corner : corners) radius = std::max(radius, glm::distance(corner, center));
    return {transformPoint(inverted(parameters.worldToCamera), center), radius};
}

ShadowView perspectiveView(const Light& light, const Mat4& view, float degrees) {
    // Near stays above 0 and far beyond near: a range and near plane of 0 become 0.002 and 0.001.
    const float nearPlane = std::max(light.shadowNearPlane, smallestExtent);
    const float farPlane = std::max(light.range, nearPlane + smallestExtent);
    return {
        view, perspective(clamp(degrees, 1, 179), 1, nearPlane, farPlane), {light.transform().position(), farPlane}};
}

}  // namespace

std::optional<CullingParameters> CullingParameters::of(const Camera& camera) {
    // The negated comparison turns away NaN as well.
    if (camera.pixelWidth() <= 0 || camera.pixelHeight() <= 0 || !(camera.farPlane > camera.nearPlane)) return {};
    if (!camera.projectionOverride && !((camera.orthographic ? camera.orthographicSize : camera.fieldOfView) > 0))
        return {};
    const Mat4 view = camera.worldToCamera();
    const Mat4 projection = camera.projection();
    if (!isUsable(view) || !isUsable(projection)) return {};
    return CullingParameters{view,           projection, inverted(view)[3], camera.nearPlane, camera.cullingMask,
                             camera.farPlane};
}

CullingResults::CullingResults(const CullingParameters& parameters) : _data(Data::takeSpare()) {
    const Frustum frustum = Frustum::fromMatrix(parameters.projection * parameters.worldToCamera);
    _data->parameters = parameters;

    _data->renderers.clear();
    _data->identities.clear();
    const std::span<Renderer* const> all = Renderer::all();
    for (std::size_t i = 0; i < all.size(); ++i) {
        prefetchPoses(all.size(), i, [&](std::size_t j) { return all[j]; });
        Renderer* const renderer = all[i];
        if (!renderer->isOnLayers(parameters.cullingMask)) continue;
        const std::optional<Bounds> box = drawnBounds(*renderer);
        if (!box || !frustum.intersects(*box)) continue;
        renderer->markVisible();
        _data->renderers.emplace_back(renderer);
        _data->identities.push_back(renderer->identity());
    }

    _data->lights.clear();
    for (Light* light : Light::all())
        if (light->type == LightType::Directional) _data->lights.emplace_back(light);
    for (Light* light : Light::all())
        if (light->type != LightType::Directional && reachesInto(frustum, *light)) _data->lights.emplace_back(light);

    // Filled anew each time, since a reused Data still has the entries that an earlier caller
    // changed.
    _data->lightIndexMap.resize(_data->lights.size());
    std::iota(_data->lightIndexMap.begin(), _data->lightIndexMap.end(), 0);
}

// A default handle reads one shared empty Data, whose spans have no entries to write through.
CullingResults::Data& CullingResults::data() const {
    static base::Immortal<Data> nothing;
    return _data ? *_data : *nothing;
}

const CullingParameters& CullingResults::parameters() const { return data().parameters; }
std::span<const Ref<Renderer>> CullingResults::renderers() const { return data().renderers; }
std::span<const Ref<Light>> CullingResults::lights() const { return data().lights; }
std::span<const Identity* const> CullingResults::rendererIdentities() const { return data().identities; }
std::span<int> CullingResults::lightIndexMap() const { return data().lightIndexMap; }

std::optional<Bounds> CullingResults::shadowCasterBounds(int index) const {
    const Light* light = base::at(lights(), index).get();
    if (!light || !light->castsShadows || light->type == LightType::Other) return {};
    if (!(parameters().shadowDistance > 0)) return {};
    const Frustum receivers = shadowedPart(parameters());
    if (light->type != LightType::Directional && !reachesInto(receivers, *light)) return {};

    std::optional<Bounds> all;
    for (const Renderer* renderer : Renderer::all()) {
        if (!renderer->castsShadows() || !renderer->isOnLayers(parameters().cullingMask)) continue;
        const std::optional<Bounds> box = drawnBounds(*renderer);
        if (!box || !mayShadow(receivers, *box, *light)) continue;
        if (all)
            all->encapsulate(*box);
        else
            all = box;
    }
    return all;
}

ShadowView CullingResults::directionalShadowView(int light, int cascade, int count, const Vec3& ratios, int resolution,
                                                 float nearPlane) const {
    // The count is clamped first because the limit for cascade depends on it. Together they keep
    // the reads of ratios within indices 0 to 2.
    count = clamp(count, 1, 4);
    cascade = clamp(cascade, 0, count - 1);
    const auto endOf = [&](int k) { return parameters().shadowDistance * (k == count - 1 ? 1 : clamp01(ratios[k])); };
    // With a shadow distance of 100, a count of 3 and ratios of 0.1 and 0.3, cascade 1 covers 10
    // to 30 and cascade 2 covers 30 to 100. Taking the maximum below keeps falling ratios from
    // reversing a slice.
    const float from = cascade == 0 ? parameters().nearPlane : endOf(cascade - 1);
    const Vec4 sphere = sphereAroundSlice(parameters(), from, std::max(from, endOf(cascade)));

    const Quat rotation = base::at(lights(), light)->transform().rotation();
    const Mat4 worldToLight = glm::mat4_cast(glm::conjugate(rotation));
    const Vec3 center = transformPoint(worldToLight, Vec3(sphere));
    // Moving in whole texels keeps shadow edges from crawling; a margin of one keeps the sphere inside.
    const float texel = 2 * sphere.w / static_cast<float>(std::max(resolution, 4) - 2);
    // The full width is now exactly the resolution in texels: a radius of 10 at resolution 102
    // gives texels of 0.2 and a width of 20.4. Rounding shifts the centre by at most half a texel
    // along each axis, which the margin covers.
    const float half = sphere.w + texel;
    float nearest = center.z - sphere.w;
    if (const std::optional<Bounds> casters = shadowCasterBounds(light))
        nearest = std::min(nearest, casters->transformed(worldToLight).min().z);
    // The eye lies before the nearest caster or the sphere's front, whichever comes first, and the
    // far plane touches the sphere's back. A centre at z 50, radius 10, casters from 5 and a near
    // plane of 0.2 put the eye at 4.8 and the far plane 55.2 away.
    const Vec3 eye(glm::round(Vec2(center) / texel) * texel, nearest - std::max(nearPlane, 0.0f));
    return {viewMatrix(rotation * eye, rotation),
            orthographic(-half, half, -half, half, 0, center.z + sphere.w - eye.z), sphere};
}

ShadowView CullingResults::spotShadowView(int index) const {
    const Light& light = *base::at(lights(), index);
    return perspectiveView(light, viewMatrix(light.transform().position(), light.transform().rotation()),
                           light.outerAngle);
}

ShadowView CullingResults::pointShadowView(int index, int face, float extraDegrees) const {
    static constexpr std::array faces{axis::right, axis::left, axis::up, axis::down, axis::forward, axis::back};
    const Light& light = *base::at(lights(), index);
    const Vec3 forward = base::at(faces, face);
    // Never along x, and written out exactly: callers mirror the view by negating row 1 from column 1 on.
    const Vec3 up = forward.y == 0 ? axis::up : axis::back * forward.y;
    // Rows 0 to 2 are right, up and backwards, each offset so that the light's position maps to
    // the origin. For face 2, forward is +y and up is -z, which makes right +x.
    Mat4 view;
    for (int i = 0; const Vec3& direction : {glm::cross(up, forward), up, -forward})
        setRow(view, i++, {direction, -glm::dot(direction, light.transform().position())});
    return perspectiveView(light, view, 90 + extraDegrees);
}

}  // namespace host::gfx
