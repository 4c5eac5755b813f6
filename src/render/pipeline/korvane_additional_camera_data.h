#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "host/gfx/camera.h"
#include "host/gfx/command_buffer.h"
#include "host/gfx/render_context.h"
#include "host/scene/behaviour.h"

namespace ovix::render {

class BasicEffects;
class BasicEffectsData;
class KVPAdditionalLightData;
class PostProcess;
class PostProcessData;

/// What the pipeline keeps about the camera on the same object: its configuration, the targets that the pipeline takes
/// for it every frame, the history pairs of the effects that need one, a pending screen capture and the motion state.
/// The frame loop adds one to a camera on its first render. Main thread.
class KorvaneAdditionalCameraData final : public host::Behaviour {
public:
    enum class CameraRenderType { Base = 0, Overlay = 1 };
    enum class CameraUsageEnum {
        None = 0,
        Reflection = 1,
        ReplacementShader = 2,
        ExtendDepthAndNormals = 3,
        FaceRembrandtExtraShadow = 4,
        MotionVector = 5,
    };

    /// Owned by the motion-blur effect.
    struct CameraDataForMotionBlur {
        float TargetSize = 512;
        host::Vec3 m_LastPos{};
        host::Vec3 m_LastViewDir{};
        host::Vec3 m_BlurVector{};
        host::Vec3 m_RoteBlurVector{};
        float m_fPrecent = 0;
        float m_fTimeForMotionBlur = 0;
    };

    struct RenderAsReplacementShaderData {
        host::Ref<host::gfx::Shader> m_pShader;
        host::Ref<host::gfx::Material> m_pMaterial;  ///< Made from `m_pShader`.
        std::vector<std::string> m_LightModeNameList;
    };

    /// Receives a capture, which then belongs to it.
    using CaptureScreenCallback = std::function<void(const host::Ref<host::gfx::RenderTarget>&)>;

    // Configuration, stored with the camera.
    CameraRenderType m_nCameraRenderType = CameraRenderType::Base;
    bool m_bEnablePostFX = false;
    bool m_bNeedCopyScreen = false;
    bool m_bOnPlanarReflection = false;
    bool m_OnExtendDepthAndNormals = false;
    std::uint32_t m_nMinResolution = 0;  ///< For the shorter side of the camera's targets, in pixels.
    std::string m_strBasicEffectName;
    std::string m_strPostPocessName;

    /// Colour targets: colour, normals, extra data.
    std::array<host::Ref<host::gfx::RenderTarget>, 3> MRT_RenderTexture;
    /// With double buffering slot `m_nCurrentDepthIndex` is this frame's and the other last frame's.
    std::array<host::Ref<host::gfx::RenderTarget>, 2> MRT_RenderDepthRT;
    int m_nCurrentDepthIndex = 0;

    /// Lights whose god rays this camera draws; the light set-up fills it.
    std::vector<host::Ref<KVPAdditionalLightData>> m_LightsForGodRayList;

    /// Cleared at the end of the camera's turn.
    bool m_bNewMotionObj = false;
    bool m_bIsResolutionChanged = true;  ///< A new camera's first frame counts as a change of size.

    float m_nCaptureScreenBlurValue_Runtime = 0;
    host::Color m_nCaptureScreenColor_Runtime = host::colors::white;
    bool m_bNeedCaptureScreen = false;

    host::Mat4 m_matLastViewMatrix{0.0f};
    host::Vec2 m_vecLastResolution{0, 0};

    int m_nTAAisActived = 0;
    std::array<host::Ref<host::gfx::RenderTarget>, 2> m_pTAAHistoryRT;
    int m_nTAAHistory_MainIndex = 0;
    int m_nTAAHaltonSequenceIndex = 0;
    int m_nTAALoopFrames = -1;
    int m_nSSGIActived = 0;
    std::array<host::Ref<host::gfx::RenderTarget>, 2> m_pSSGIHistoryRT;
    int m_nSSGI_MainIndex = 0;

    /// Empty when the object has no camera.
    const host::Ref<host::gfx::Camera>& GetBelongCamera();

    /// The object's name as it was when first asked for. Setting it renames the object.
    const std::string& CameraName();
    void setCameraName(std::string name);

    CameraUsageEnum CameraUsage() const { return m_nCameraUsage; }
    void setCameraUsage(CameraUsageEnum usage) { m_nCameraUsage = usage; }
    bool IsResolutionChanged() const { return m_bIsResolutionChanged; }
    void setIsResolutionChanged(bool changed) { m_bIsResolutionChanged = changed; }
    bool HasNewMotionObj() const { return m_bNewMotionObj; }
    void setHasNewMotionObj(bool value) { m_bNewMotionObj = value; }
    const host::Ref<host::gfx::RenderTarget>& ExtendDepthAndNormals() const { return m_pExtendDepthAndNormals; }
    void setExtendDepthAndNormals(host::Ref<host::gfx::RenderTarget> target);
    const host::Ref<host::gfx::RenderTarget>& MotionVectorRT() const { return m_pMotionVectorRT; }
    void setMotionVectorRT(host::Ref<host::gfx::RenderTarget> target);
    const host::Ref<host::gfx::RenderTarget>& LensFlareRT() const { return m_pLensFlareRT; }
    void setLensFlareRT(host::Ref<host::gfx::RenderTarget> target) { m_pLensFlareRT = std::move(target); }
    const host::Ref<host::gfx::RenderTarget>& FinalImage() const { return m_pFinalImage; }
    void setFinalImage(host::Ref<host::gfx::RenderTarget> image) { m_pFinalImage = std::move(image); }
    RenderAsReplacementShaderData* RenderAsReplacementShader() const { return m_pRenderAsReplacementShader.get(); }
    std::array<host::Ref<host::gfx::RenderTarget>, 3>& RenderTextures() { return MRT_RenderTexture; }
    std::vector<host::Ref<KVPAdditionalLightData>>& LightsForGodRayList() { return m_LightsForGodRayList; }

    /// Values are camera object names that keep the engine's own target; the keys are not read.
    static base::OrderedMap<std::string, std::string>& UseOriginRTCameraNameMap();
    /// Set to 2 when an overlay camera renders, counted down once a frame; above 0 the main camera leaves its final
    /// image in its first colour target for the overlay.
    static int HasOverlayCamera() { return m_bHasOverlayCamera; }
    static void setHasOverlayCamera(int value) { m_bHasOverlayCamera = value; }
    static int m_bHasOverlayCamera;

    /// This frame's depth target, and last frame's: the same one without double buffering.
    const host::Ref<host::gfx::RenderTarget>& RenderDepthRT() const;
    void setRenderDepthRT(host::Ref<host::gfx::RenderTarget> target, bool owned = true);
    const host::Ref<host::gfx::RenderTarget>& LastRenderDepthRT() const;
    void SwitchRenderDepthRT() { m_nCurrentDepthIndex = m_nCurrentDepthIndex == 0 ? 1 : 0; }

    /// Colour slot `slot` with whether the pipeline took it from the pool, and so must give it back.
    void setRenderTexture(int slot, host::Ref<host::gfx::RenderTarget> target, bool owned);
    /// Gives back the colour slot when the pipeline took it, and empties it either way.
    void releaseRenderTexture(int slot);
    /// The same for the current depth slot.
    void releaseRenderDepthRT();

    /// Records the size that the targets will have; a change of more than 1e-5 sets `m_bIsResolutionChanged`, except
    /// for preview and scene-view cameras.
    void CheckResolutionChange(const host::Vec2& inResolution);
    /// Whether the post chain needs targets of the pipeline's own.
    bool NeedCreateRT() const;

    void RecordWorldToCameraMatrix();
    /// Sets "engine_MatrixPreviousVP" at once.
    void SetLastFrameVPMatrixToShader();

    /// Null for an empty name, or when no current effects manager has that profile.
    std::shared_ptr<PostProcessData> GetSpecifiedPostProcessData();
    std::shared_ptr<BasicEffectsData> GetSpecifiedBasicEffectsData();

    /// Copies the configuration that a reflection camera shares with its main camera.
    void CopyData(const KorvaneAdditionalCameraData& pFrom);
    void SetReplacementShader(const host::Ref<host::gfx::Shader>& pShader,
                              std::span<const std::string> strLightModeName);
    CameraDataForMotionBlur& GetCameraDataForMotionBlur();

    /// Asks for a blurred, tinted copy of the camera's next final image; a new request replaces a pending one.
    void CaptureScreenTexture(float fBlurValue, const host::Color& color, CaptureScreenCallback pCaptureScreenCallback);
    /// Takes the pending capture of `pRenderTexture`, sized as `pCameraData`'s colour target.
    void RunCaptureScreenTexture(const host::Ref<host::gfx::RenderTarget>& pRenderTexture,
                                 KorvaneAdditionalCameraData& pCameraData, host::gfx::CommandBuffer& pBuffer,
                                 host::gfx::RenderContext& context);

    /// The anti-aliasing history pair; answers the jitter sequence index of this frame.
    int RunTAAHistoryRT(const host::Ref<host::gfx::RenderTarget>& source, host::gfx::CommandBuffer& pCommandBuffer,
                        int nLoopFrames);
    const host::Ref<host::gfx::RenderTarget>& GetTAAHistoryRT_0() const;
    const host::Ref<host::gfx::RenderTarget>& GetTAAHistoryRT_1() const;
    void SwitchTAART() { m_nTAAHistory_MainIndex = m_nTAAHistory_MainIndex == 0 ? 1 : 0; }
    void DoAAClear();

    /// The global-illumination history pair.
    void RunSSGIHistoryRT(const host::Ref<host::gfx::RenderTarget>& source, float fWidth, float fHight);
    const host::Ref<host::gfx::RenderTarget>& GetSSGIHistoryRT_0() const;
    const host::Ref<host::gfx::RenderTarget>& GetSSGIHistoryRT_1() const;
    void SwitchSSGIRT() { m_nSSGI_MainIndex = m_nSSGI_MainIndex == 0 ? 1 : 0; }
    void DoSSGIClear();

    /// Gives back every target that the pipeline took for the camera, and empties every slot.
    void ReleaseRT();

    static void describe(base::TypeBuilder<KorvaneAdditionalCameraData>& type);

private:
    void onCreate() override;
    void onEnable() override { m_nTAAisActived = 0; }
    void onDisable() override { m_nTAAisActived = 0; }
    void onUpdate() override;
    void onDestroy() override { ReleaseRT(); }

    bool doubleDepthBuffer() const;

    std::array<bool, 3> m_bOwnsRenderTexture{};  ///< Whether each colour slot came from the pool.
    std::array<bool, 2> m_bOwnsRenderDepthRT{};
    host::Ref<host::gfx::Camera> m_pBelongCamera;
    std::string m_strCameraName;
    CameraUsageEnum m_nCameraUsage = CameraUsageEnum::None;
    std::unique_ptr<CameraDataForMotionBlur> m_pCameraDataForMotionBlur;
    std::unique_ptr<RenderAsReplacementShaderData> m_pRenderAsReplacementShader;
    host::Ref<host::gfx::RenderTarget> m_pExtendDepthAndNormals;
    host::Ref<host::gfx::RenderTarget> m_pFinalImage;
    host::Ref<host::gfx::RenderTarget> m_pMotionVectorRT;
    host::Ref<host::gfx::RenderTarget> m_pLensFlareRT;
    host::Ref<PostProcess> m_pSpecifiedPostProcess;
    host::Ref<BasicEffects> m_pSpecifiedBasicEffects;
    CaptureScreenCallback m_pCaptureScreenCallback;
};

void describe(base::TypeBuilder<KorvaneAdditionalCameraData::CameraRenderType>& type);
void describe(base::TypeBuilder<KorvaneAdditionalCameraData::CameraUsageEnum>& type);

}  // namespace ovix::render
