#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/gfx/pipeline.h"
#include "render/pipeline/camera_renderer.h"
#include "render/pipeline/double_buffer_dictionary.h"
#include "render/pipeline/kv_pipeline_settings.h"

namespace ovix::render {

class KorvaneAdditionalCameraData;
class KorvanePipelineUpdate;

/// Renders the frame: the frame-wide shader values, then each camera through the camera renderer and the passes
/// around it. The engine makes one from the asset and calls `Render` every frame. Main thread.
class KorvanePipeline final : public host::gfx::Pipeline {
public:
    // Effect switches, non-zero for on. Hot-update code may change them.
    static std::uint32_t m_OnAmbientOcclusion;
    static std::uint32_t m_OnDepthField;
    static std::uint32_t m_OnMotionBlur;
    static std::uint32_t m_OnBloom;
    static std::uint32_t m_OnScreenSpaceReflection;
    static std::uint32_t m_OnScreenSpaceGI;
    static std::uint32_t m_OnPaletteEffect;
    static std::uint32_t m_OnAirDisturbance;
    static std::uint32_t m_OnCartoonOutLine;
    static std::uint32_t m_OnAntiAliasing;

    using CopyScreenMap = DoubleBufferDictionary<host::Ref<host::gfx::Renderer>, host::Ref<host::gfx::Renderer>>;
    /// The renderers that asked for the screen-grab texture; each stays until it is destroyed.
    static CopyScreenMap& ForCopyScreenMap();

    /// Per-axis factor on the size of screen cameras' targets.
    static host::Vec2 ScreenScaleValue() { return screenScale(); }
    static void setScreenScaleValue(const host::Vec2& scale) { screenScale() = scale; }

    /// Pass tags of two extra passes, offered to callers.
    std::vector<std::string> LightMode_ExtendDepthAndNormals{"ExtendDepthAndNormals"};
    std::vector<std::string> LightMode_FaceRembrandtExtraShadow{"FaceRembrandtExtraShadow"};

    explicit KorvanePipeline(std::shared_ptr<KVPipelineSettings> pKVPipelineSettings);
    ~KorvanePipeline() override;

    void Render(host::gfx::RenderContext& context, std::span<const host::Ref<host::gfx::Camera>> cameras) override;
    void Dispose(bool disposing) override;

    /// Resets the screen scale, then sets the screen's size and mode.
    static void SetScreenResolution(int width, int height, bool fullScreen, bool bUseEditorSetting);
    static float TimeSinceStartup();
    static void ObjNeedCopyScreen(const host::Ref<host::gfx::Renderer>& pRenderer);
    /// The once-a-frame sweep that drops destroyed renderers from the registry.
    static void RunCopyScreen();

    /// Makes the hidden update behaviour when it is missing.
    void InitKorvanePipelineUpdate();
    bool CheckKVPUpdateOK(const KorvanePipelineUpdate* pTarget) const;
    void SetTimeToShader();

    CameraRenderer& cameraRenderer() { return m_CameraRenderer; }
    const std::shared_ptr<KVPipelineSettings>& settings() const { return m_pKVPipelineSettings; }

private:
    static host::Vec2& screenScale();

    void renderCamera(host::gfx::RenderContext& context, host::gfx::Camera& camera);
    /// What the camera's usage draws: reflections, extra passes and the camera, or its replacement.
    void drawCamera(host::gfx::RenderContext& context, host::gfx::Camera& camera, KorvaneAdditionalCameraData& data);
    /// The face extra shadow, motion vectors and extended depth and normals, in this order.
    void renderExtraPasses(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& data,
                           const KVPipelineSettings& settings);

    CameraRenderer m_CameraRenderer;
    std::shared_ptr<KVPipelineSettings> m_pKVPipelineSettings;
    host::Ref<KorvanePipelineUpdate> m_pKorvanePipelineUpdate;
};

}  // namespace ovix::render
