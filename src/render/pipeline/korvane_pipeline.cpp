/*
 * Drives a frame in two stages: Render first sends the frame-wide values and sweeps the
 * copy-screen registry, then walks the cameras and gives each live one its matrices, its data
 * component and the passes its usage asks for. The settings object is shared with the asset, so
 * the values read in Render follow edits made there. The updater points back weakly and survives
 * only while the pipeline's own reference names it. The effect switches, the copy-screen registry
 * and the screen scale are static and outlast a pipeline; Dispose clears the engine's pipeline tag
 * and lets the updater go.
 */
#include "render/pipeline/korvane_pipeline.h"

#include <cmath>

#include "base/immortal.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/app/log.h"
#include "host/gfx/render_settings.h"
#include "host/scene/scene_object.h"
#include "render/pipeline/copy_gui_to_camera_target.h"
#include "render/pipeline/jitter_map_helper.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline_asset.h"
#include "render/pipeline/korvane_pipeline_update.h"
#include "render/pipeline/lights_data.h"
#include "render/pipeline/material_property_block_manager.h"
#include "render/pipeline/planar_reflection.h"
#include "render/pipeline/shadow_settings.h"

namespace ovix::render {
namespace {

using host::gfx::PropertyId;

struct Uniforms {
    PropertyId ambientLight{"KVP_AmbientLight"};
    PropertyId time{"_Time"};
    PropertyId sinTime{"_SinTime"};
    PropertyId cosTime{"_CosTime"};
    PropertyId engine_DeltaTime{"engine_DeltaTime"};
    PropertyId timeParameters{"_TimeParameters"};
    PropertyId invProjection{"KVP_InvProjectionMatrix"};
    PropertyId projection{"KVP_ProjectionMatrix"};
    PropertyId cameraToWorld{"KVP_CameraToWorld"};
    PropertyId worldToCamera{"KVP_WorldToCamera"};
};

// Built on the first call and not during static initialization, then reused, so the ids are
// constructed once rather than per camera or per frame.
const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

using Usage = KorvaneAdditionalCameraData::CameraUsageEnum;

}  // namespace

// These ten switches start on. Neither the constructor nor Dispose touches them, so a value set
// under one pipeline still holds under the next.
std::uint32_t KorvanePipeline::m_OnAmbientOcclusion = 1;
std::uint32_t KorvanePipeline::m_OnDepthField = 1;
std::uint32_t KorvanePipeline::m_OnMotionBlur = 1;
std::uint32_t KorvanePipeline::m_OnBloom = 1;
std::uint32_t KorvanePipeline::m_OnScreenSpaceReflection = 1;
std::uint32_t KorvanePipeline::m_OnScreenSpaceGI = 1;
std::uint32_t KorvanePipeline::m_OnPaletteEffect = 1;
std::uint32_t KorvanePipeline::m_OnAirDisturbance = 1;
std::uint32_t KorvanePipeline::m_OnCartoonOutLine = 1;
std::uint32_t KorvanePipeline::m_OnAntiAliasing = 1;

// One registry for the process, not per pipeline: renderers that registered before a pipeline was
// replaced need not register again.
KorvanePipeline::CopyScreenMap& KorvanePipeline::ForCopyScreenMap() {
    static base::Immortal<CopyScreenMap> map;
    return *map;
}

host::Vec2& KorvanePipeline::screenScale() {
    static host::Vec2 m_ScreenScaleValue{1, 1};
    return m_ScreenScaleValue;
}

// Needs non-null settings with the blocks used here present; the asset's afterLoad fills them. The
// updater is not made here because it needs shared_from_this, which works only once a shared_ptr
// owns the object, so Render makes it.
KorvanePipeline::KorvanePipeline(std::shared_ptr<KVPipelineSettings> pKVPipelineSettings)
    : m_pKVPipelineSettings(std::move(pKVPipelineSettings)) {
    const KVPipelineSettings& settings = *m_pKVPipelineSettings;
    // The discard vector goes out with the flag of the last pipeline; the next Render sends it again.
    settings.m_pCameraCloseRangeDiscardPixel->SetDataToShader();
    settings.m_pLightsData->SetDataToShader();
    settings.m_pCameraSetting->SetDataToShader();
    settings.m_pShadowSettings->SoftShadowLevelToShader();
    JitterMapHelper::Instance().Init();
    KorvanePipelineAsset::EnableCameraCloseRangeDiscardPixel = host::application().isPlaying;
    // Sets a single comma-separated string that holds both stock tags; Dispose clears it again.
    host::gfx::renderSettings().pipelineTag =
        std::string(host::gfx::stockPipelineTag) + "," + host::gfx::formerStockPipelineTag;
}

KorvanePipeline::~KorvanePipeline() = default;

void KorvanePipeline::Render(host::gfx::RenderContext& context, std::span<const host::Ref<host::gfx::Camera>> cameras) {
    const KVPipelineSettings& settings = *m_pKVPipelineSettings;
    // Comes before the cameras and costs one test once the updater exists. If the updater has
    // gone, the next frame makes a new one.
    InitKorvanePipelineUpdate();

    host::gfx::RenderSettings& engine = host::gfx::renderSettings();
    // Copied from the settings on each frame, so a change to these values takes effect on the next
    // Render.
    engine.detailFadeSeconds = settings.m_pBasicData->m_bLODAnimationDuration;
    engine.batchesDraws = settings.m_pBasicData->m_bPipelineBatcher;
    PostFX::m_nPostBlitType = settings.m_pBasicData->m_nPostBlitType;

    host::gfx::globals().setColor(uniforms().ambientLight, engine.ambient);
    SetTimeToShader();
    settings.m_pCameraCloseRangeDiscardPixel->SetDataToShader();
    MaterialPropertyBlockManager::DoSetDataToMesh(host::clock().time());
    RunCopyScreen();

    // Null entries in the span are skipped. Cameras draw in the order given, and each overwrites
    // the global matrices of the one before.
    for (const host::Ref<host::gfx::Camera>& camera : cameras)
        if (camera) renderCamera(context, *camera);
}

// Sets up the state shared by all usages before drawCamera branches: the matrices, the data
// component and the updater's entry. They are therefore in place even for a usage that draws
// nothing.
void KorvanePipeline::renderCamera(host::gfx::RenderContext& context, host::gfx::Camera& camera) {
    host::gfx::ShaderInputs& globals = host::gfx::globals();
    const host::Mat4 projection = camera.projection();
    const host::Mat4 worldToCamera = camera.worldToCamera();
    globals.setMatrix(uniforms().invProjection, host::inverted(projection));
    globals.setMatrix(uniforms().projection, projection);
    globals.setMatrix(uniforms().cameraToWorld, host::inverted(worldToCamera));
    globals.setMatrix(uniforms().worldToCamera, worldToCamera);

    // A camera without the component gets one here, so the code below can use data without a null
    // test.
    const host::Ref<KorvaneAdditionalCameraData> data =
        camera.sceneObject().getOrAddComponent<KorvaneAdditionalCameraData>();
    // The updater lowers this counter by one per update. While an overlay camera renders every
    // frame, it goes back to 2 each time; after the last such frame it runs 1, 0, -1 and stays
    // there.
    if (data->m_nCameraRenderType == KorvaneAdditionalCameraData::CameraRenderType::Overlay)
        KorvaneAdditionalCameraData::setHasOverlayCamera(2);
    // Registered before drawing, so a camera whose draw fails still gets its per-camera work in
    // the updater.
    KorvanePipelineUpdate::AddRunningCameraData(*data);

    // A camera that fails is logged and costs only its own image: the frame's other cameras still draw.
    host::guarded([&] { drawCamera(context, camera, *data); }, &camera);
    // Both flags are cleared after the guarded draw, so the passes can still read them, and they
    // are cleared even when the draw failed.
    data->m_bNewMotionObj = false;
    data->m_bIsResolutionChanged = false;
}

void KorvanePipeline::drawCamera(host::gfx::RenderContext& context, host::gfx::Camera& camera,
                                 KorvaneAdditionalCameraData& data) {
    const KVPipelineSettings& settings = *m_pKVPipelineSettings;
    // None and Reflection take the full path, ReplacementShader takes the short one, and other
    // usages draw nothing.
    switch (data.CameraUsage()) {
        case Usage::None:
        case Usage::Reflection:
            MaterialPropertyBlockManager::RunBeforeEveryCamera(data);
            // Must come before the passes that use last frame's matrix and before
            // RecordWorldToCameraMatrix at the end of this case, which stores this frame's matrix
            // for the next one. Recording first would lose the old value.
            data.SetLastFrameVPMatrixToShader();
            // The callback draws with this pipeline's own m_CameraRenderer. Reflections and the
            // extra passes run ahead of the main Render call for the same camera.
            PlanarReflection::RunAllReflectionObjs(
                data, context, settings,
                [this](host::gfx::RenderContext& reflectionContext, KorvaneAdditionalCameraData& reflectionData,
                       const KVPipelineSettings& reflectionSettings, PlanarReflection::DataForCamera& record) {
                    m_CameraRenderer.RenderReflectionObjs(reflectionContext, reflectionData, reflectionSettings,
                                                          record);
                });
            renderExtraPasses(context, data, settings);
            m_CameraRenderer.Render(context, data, settings);
            data.RecordWorldToCameraMatrix();
            break;
        case Usage::ReplacementShader:
            // With no replacement data the pointer is null and the camera draws nothing this
            // frame. The mask passed along has all its bits set.
            if (const auto* replacement = data.RenderAsReplacementShader())
                m_CameraRenderer.SpecialRenderCamera(context, camera, settings, replacement->m_LightModeNameList,
                                                     replacement->m_pMaterial, ~0u);
            break;
        default: break;
    }
}

void KorvanePipeline::renderExtraPasses(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& data,
                                        const KVPipelineSettings& settings) {
    m_CameraRenderer.RembrandtExtraShadowCamera(context, data, settings);
    m_CameraRenderer.RenderMotionVectorCamera(context, data, settings);
    m_CameraRenderer.ExtendDepthAndNormalsCamera(context, data, settings);
}

void KorvanePipeline::Dispose(bool /*disposing*/) {
    host::gfx::renderSettings().pipelineTag.clear();
    m_CameraRenderer.Dispose(true);
    MaterialPropertyBlockManager::DoClear();
    host::gfx::renderSettings().hasCustomLightBaking = false;
    JitterMapHelper::Instance().Release();
    // Pool targets must not outlive the device that the next pipeline may come with.
    CopyGuiToCameraTarget::Release();
    // Without its pipeline's hold the old updater destroys itself on its next frame, so two never run.
    m_pKorvanePipelineUpdate = nullptr;
}

void KorvanePipeline::SetScreenResolution(int width, int height, bool fullScreen, bool /*bUseEditorSetting*/) {
    setScreenScaleValue({1, 1});
    host::screen().width = width;
    host::screen().height = height;
    host::screen().fullScreen = fullScreen;
}

float KorvanePipeline::TimeSinceStartup() { return host::clock().time(); }

// Null is ignored and a renderer already in the current buffer is not added again, so callers may
// ask repeatedly. The renderer is both key and value, which lets the sweep test the value for
// life.
void KorvanePipeline::ObjNeedCopyScreen(const host::Ref<host::gfx::Renderer>& pRenderer) {
    if (!pRenderer) return;
    CopyScreenMap& map = ForCopyScreenMap();
    if (!map.CurrentDictionary().find(pRenderer)) map.AddToCurrent(pRenderer, pRenderer);
}

void KorvanePipeline::RunCopyScreen() {
    CopyScreenMap& map = ForCopyScreenMap();
    // The map decides from the clock time whether a sweep is due; when it is not, the buffers are
    // neither filled nor switched.
    if (!map.IsCanDoSomething(host::clock().time())) return;
    const CopyScreenMap::Map& current = map.CurrentDictionary();
    for (std::size_t i = 0; i < current.size(); ++i) {
        const auto& [key, renderer] = current.entry(i);
        // Survivors are written to the other buffer, so the one being walked keeps its size and
        // order. With three entries and one renderer destroyed, two are copied and the switch
        // makes those two current.
        if (renderer) map.AddToLast(key, renderer);
    }
    map.SwitchBuffer();
}

void KorvanePipeline::InitKorvanePipelineUpdate() {
    if (m_pKorvanePipelineUpdate) return;
    const host::Ref<host::SceneObject> object = host::SceneObject::create("KVPUpdate");
    object->hide();
    m_pKorvanePipelineUpdate = object->addComponent<KorvanePipelineUpdate>();
    // Init has to follow before the behaviour's first update: until then its weak pointer is
    // empty, and onUpdate would take it for an orphan and destroy it. shared_from_this requires
    // that a shared_ptr owns this pipeline.
    m_pKorvanePipelineUpdate->Init(std::static_pointer_cast<KorvanePipeline>(shared_from_this()));
}

bool KorvanePipeline::CheckKVPUpdateOK(const KorvanePipelineUpdate* pTarget) const {
    // The null test matters after Dispose: the held reference is null then, and a null target
    // would otherwise compare equal and pass as the owner's updater.
    return pTarget && m_pKorvanePipelineUpdate.get() == pTarget;
}

void KorvanePipeline::SetTimeToShader() {
    const float t = host::clock().time();
    const float dt = host::clock().deltaTime();
    const float sdt = host::clock().smoothDeltaTime();
    host::gfx::ShaderInputs& globals = host::gfx::globals();
    // The same clock at four rates: at t = 8 the vector is (0.4, 8, 16, 24).
    globals.setVector(uniforms().time, host::Vec4(t * 0.05f, t, t * 2, t * 3));
    // The sine and cosine vectors use the same four angles, so their components pair up: at t = 8
    // the angles are 1, 2, 4 and 8 radians.
    globals.setVector(uniforms().sinTime,
                      host::Vec4(std::sin(t * 0.125f), std::sin(t * 0.25f), std::sin(t * 0.5f), std::sin(t)));
    globals.setVector(uniforms().cosTime,
                      host::Vec4(std::cos(t * 0.125f), std::cos(t * 0.25f), std::cos(t * 0.5f), std::cos(t)));
    globals.setVector(uniforms().engine_DeltaTime, host::Vec4(dt, 1 / dt, sdt, 1 / sdt));
    globals.setVector(uniforms().timeParameters, host::Vec4(t, std::sin(t), std::cos(t), 0));
}

}  // namespace ovix::render
