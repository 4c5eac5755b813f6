#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/ordered_map.h"
#include "host/gfx/camera.h"
#include "host/gfx/names.h"
#include "host/gfx/render_context.h"
#include "host/gfx/renderer.h"
#include "render/pipeline/kv_pipeline_settings.h"

namespace ovix::render {

class KorvaneAdditionalCameraData;

/// One flat reflecting surface (water, a mirror) and the registry of those that every drawn camera reflects.
///
/// While registered, a surface is rendered mirrored, through its reflection camera, into a colour and a depth texture
/// for each source camera that sees it; the owner's callback binds them. The owner (the water behaviour) shares the
/// description with the registry. Main thread, inside the pipeline's render call and the behaviours' hooks.
class PlanarReflection {
public:
    /// The textures of one surface for one source camera; they are pool targets that the record owns.
    struct DataForCamera {
        host::Ref<host::gfx::Camera> m_pCamera;  ///< The source camera.
        host::Ref<host::gfx::RenderTarget> m_ColorTexture;
        host::Ref<host::gfx::RenderTarget> m_DepthTexture;
        host::Vec2 m_vecSize{};  ///< The size last asked for, in pixels.
        int m_nLifeFrame = 2;    ///< Set to 2 by each render; the record goes when it was 1 or less at an update.
    };

    /// Renders the reflection camera into the record's textures.
    using RenderFuc = std::function<void(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                                         const KVPipelineSettings& settings, DataForCamera& pDataForCamera)>;
    /// Binds the textures of the source camera's record to the surface.
    using DataToShaderFuc = std::function<void(KorvaneAdditionalCameraData& pCameraData)>;

    float TargetSize = 512;                         ///< Texture size at a 1080-pixel short side.
    host::Ref<host::gfx::Renderer> TargetRenderer;  ///< Also the registry key.
    host::Ref<KorvaneAdditionalCameraData> ReflectionCameraData;
    int MaterialIndex = 0;
    host::gfx::PropertyId TexNameInShader;
    host::gfx::PropertyId DepthNameInShader;
    host::Vec3 Position{};               ///< A point of the plane, world space.
    host::Vec3 RefDir{0, 1, 0};          ///< The plane's unit normal, world space.
    std::uint32_t m_nFrameSkip = 0;      ///< Renders every (m_nFrameSkip + 1)-th update.
    DataToShaderFuc m_pDataToShaderFuc;  ///< Null is skipped.
    std::uint32_t m_nCurrentFrame = 0;   ///< Update counter of the frame skip.

    PlanarReflection() = default;
    PlanarReflection(const PlanarReflection&) = delete;
    PlanarReflection& operator=(const PlanarReflection&) = delete;
    /// Gives back whatever textures it still holds.
    ~PlanarReflection();

    const base::OrderedMap<host::Ref<host::gfx::Camera>, DataForCamera>& DataForCameraMap() const {
        return m_DataForCameraMap;
    }

    /// Once per owner update: ages the per-camera records, dropping those unused for two updates, and counts the
    /// frame for the skip.
    void DoUpdate();
    /// Gives back the textures of every per-camera record and forgets them.
    void ReleaseAll();

    /// The first registration of a renderer stays.
    static void AddReflectionObj(const std::shared_ptr<PlanarReflection>& pPlanarReflection);
    static void RemoveReflectionObj(const host::Ref<host::gfx::Renderer>& pRenderer);
    static const base::OrderedMap<host::Ref<host::gfx::Renderer>, std::shared_ptr<PlanarReflection>>&
    AllReflectionObjsMap();

    /// Renders every registered reflection that the source camera sees, unless the camera has reflections off.
    static void RunAllReflectionObjs(KorvaneAdditionalCameraData& pInCameraData, host::gfx::RenderContext& pContext,
                                     const KVPipelineSettings& settings, const RenderFuc& pRenderFuc);

    /// The mirror across the plane through `positionOnPlane` with the unit `normal`.
    static host::Mat4 CaculateReflectMatrix(const host::Vec3& normal, const host::Vec3& positionOnPlane);
    /// The camera's projection with its near plane moved onto the world `plane` (normal, then distance term).
    static host::Mat4 CalculateObliqueMatrix(const host::Vec4& plane, const host::gfx::Camera& camera);
    /// Gives the destination the source's view and lens; nothing when either is null.
    static void UpdateCamearaParams(const host::Ref<host::gfx::Camera>& srcCamera,
                                    const host::Ref<host::gfx::Camera>& destCamera);

private:
    /// Renders this surface for one source camera, or only re-binds on a skipped frame.
    void renderFor(KorvaneAdditionalCameraData& source, host::gfx::RenderContext& context,
                   const KVPipelineSettings& settings, const RenderFuc& render);
    bool isLive() const;

    base::OrderedMap<host::Ref<host::gfx::Camera>, DataForCamera> m_DataForCameraMap;
    std::vector<host::Ref<host::gfx::Camera>> m_TempDataForCamera;  ///< Scratch of `DoUpdate`.
};

}  // namespace ovix::render
