#pragma once

#include <memory>
#include <optional>
#include <span>

#include "host/gfx/camera.h"
#include "host/gfx/light.h"
#include "host/gfx/renderer.h"

namespace host::gfx {

/// A camera's view, fixed for culling.
struct CullingParameters {
    Mat4 worldToCamera;
    Mat4 projection;
    Vec3 position;
    float nearPlane = 0;
    std::uint32_t cullingMask = allLayers;
    float shadowDistance = 0;  ///< Starts as the far plane.

    /// Nothing for a camera without pixels or with a degenerate frustum, such as a field of view of 0 or a far plane
    /// that is not beyond the near one.
    static std::optional<CullingParameters> of(const Camera& camera);
};

/// How one tile of a shadow map sees the scene.
struct ShadowView {
    Mat4 view;
    Mat4 projection;
    Vec4 sphere;  ///< Around what the tile covers: centre and radius.
};

/// What a camera sees: a cheap, copyable handle from `RenderContext::cull`. A default one sees nothing. Lights go by
/// their index in `lights`; one outside it throws OutOfRangeError.
class CullingResults {
public:
    CullingResults() = default;
    explicit CullingResults(const CullingParameters& parameters);

    const CullingParameters& parameters() const;
    std::span<const Ref<Renderer>> renderers() const;
    /// Every directional light, then the others whose range reaches into the view; each group oldest first.
    std::span<const Ref<Light>> lights() const;

    /// One entry for each of `lights`, at first its index, to be changed in place. The light lists of objects are made
    /// of these entries, and leave out lights whose entry is -1.
    std::span<int> lightIndexMap() const;

    /// The box around the light's shadow casters. Nothing when it casts no shadows, or has no caster that matters
    /// within the shadow distance.
    std::optional<Bounds> shadowCasterBounds(int light) const;

    /// Cascade k of `count` (1 to 4) ends at `ratios[k]` of the shadow distance, and the last at all of it. The view is
    /// orthographic around that slice's sphere, moves in whole texels of `resolution`, and reaches back to the casters.
    ShadowView directionalShadowView(int light, int cascade, int count, const Vec3& ratios, int resolution,
                                     float nearPlane) const;
    ShadowView spotShadowView(int light) const;
    /// Faces 0 to 5 look along +x, -x, +y, -y, +z, -z, with a field of view of 90 + `extraDegrees`.
    ShadowView pointShadowView(int light, int face, float extraDegrees) const;

private:
    friend class RenderContext;
    struct Data;

    /// Where the identities of `renderers` lie, for walks that ask for them ahead.
    std::span<const Identity* const> rendererIdentities() const;

    Data& data() const;

    std::shared_ptr<Data> _data;
};

}  // namespace host::gfx
