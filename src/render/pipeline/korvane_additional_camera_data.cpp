/*
 * Holds what one camera carries from frame to frame: its colour and depth targets, the history
 * pairs of two effects, its last view matrix and a pending screen capture. Colour and depth slots
 * each carry an ownership flag, so a borrowed target is dropped while a pooled one is given back.
 * A history pair lives by a countdown that each use refreshes and onUpdate lowers, so an effect
 * that stops running loses its pair without being told. A capture is requested in one call and
 * carried out by a later one, which hands the result to the stored callback.
 */
#include "render/pipeline/korvane_additional_camera_data.h"

#include "base/immortal.h"
#include "base/number.h"
#include "base/scope_exit.h"
#include "base/type_builder.h"
#include "host/gfx/device.h"
#include "host/gfx/immediate.h"
#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/handle_render_textures.h"
#include "render/pipeline/korvane_pipeline_asset.h"
#include "render/pipeline/release_target.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::gfx::RenderTarget;

struct Uniforms {
    host::gfx::PropertyId previousViewProjection{"engine_MatrixPreviousVP"};
    host::gfx::PropertyId color{"m_Color"};
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

// One material for the captures of all cameras, empty until the first capture makes it. Its colour
// is therefore shared state that each capture has to set for itself.
Ref<host::gfx::Material>& captureMaterial() {
    static base::Immortal<Ref<host::gfx::Material>> m_pCaptureScreenMaterial;
    return *m_pCaptureScreenMaterial;
}

/// Gives both targets of a history pair back.
void releasePair(std::array<Ref<RenderTarget>, 2>& pair) {
    for (Ref<RenderTarget>& target : pair) releaseTarget(target);
}

/// Whether a history pair has to be taken again for a source of this size.
bool needsNewPair(const std::array<Ref<RenderTarget>, 2>& pair, int activity, float width, float height) {
    // Only the first target is measured, as both are taken at the same size. A count of 0 already
    // asks for a new pair even while the old one is held: one update between two uses leaves 1 and
    // keeps the history, two leave 0 and discard it as too old.
    return activity <= 0 || !pair[0] || !pair[1] || static_cast<float>(pair[0]->width()) != width ||
           static_cast<float>(pair[0]->height()) != height;
}

/// Each update counts down from the 2 that every use of a history pair sets; the update that finds 0 gives the pair
/// back. The count stops at -1 rather than falling for ever.
void ageHistoryPair(std::array<Ref<RenderTarget>, 2>& pair, int& activity) {
    // The test comes before the decrement. After a use has set 2, the next two updates leave 1 and
    // 0, and the third gives the pair back and leaves -1.
    if (activity == 0) releasePair(pair);
    if (activity > -1) --activity;
}

}  // namespace

int KorvaneAdditionalCameraData::m_bHasOverlayCamera = 0;

const host::Ref<host::gfx::Camera>& KorvaneAdditionalCameraData::GetBelongCamera() {
    // An empty result is not remembered, so a camera added to the object later is still found.
    if (!m_pBelongCamera) m_pBelongCamera = sceneObject().getComponent<host::gfx::Camera>();
    return m_pBelongCamera;
}

const std::string& KorvaneAdditionalCameraData::CameraName() {
    if (m_strCameraName.empty()) m_strCameraName = name();
    return m_strCameraName;
}

void KorvaneAdditionalCameraData::setCameraName(std::string name) {
    // Copied before the move below, which leaves the parameter without a usable value.
    m_strCameraName = name;
    setName(std::move(name));
}

void KorvaneAdditionalCameraData::setExtendDepthAndNormals(Ref<RenderTarget> target) {
    // Only the reference changes hands; the target held before is not given back to the pool here.
    m_pExtendDepthAndNormals = std::move(target);
}

void KorvaneAdditionalCameraData::setMotionVectorRT(Ref<RenderTarget> target) { m_pMotionVectorRT = std::move(target); }

base::OrderedMap<std::string, std::string>& KorvaneAdditionalCameraData::UseOriginRTCameraNameMap() {
    static base::Immortal<base::OrderedMap<std::string, std::string>> m_UseOriginRTCameraNameMap;
    return *m_UseOriginRTCameraNameMap;
}

// Counts as on while the pipeline asset, its settings or their basic data are missing. The slot
// choice of every depth accessor rests on this answer.
bool KorvaneAdditionalCameraData::doubleDepthBuffer() const {
    const KorvanePipelineAsset* asset = KorvanePipelineAsset::current();
    return !asset || !asset->m_pKVPipelineSettings || !asset->m_pKVPipelineSettings->m_pBasicData ||
           asset->m_pKVPipelineSettings->m_pBasicData->m_bDoubleDepthBuffer;
}

const Ref<RenderTarget>& KorvaneAdditionalCameraData::RenderDepthRT() const {
    return MRT_RenderDepthRT[doubleDepthBuffer() ? m_nCurrentDepthIndex : 0];
}

void KorvaneAdditionalCameraData::setRenderDepthRT(Ref<RenderTarget> target, bool owned) {
    // Without double buffering slot 0 is used whatever the index says, so SwitchRenderDepthRT then
    // has no effect on which target is found.
    const int slot = doubleDepthBuffer() ? m_nCurrentDepthIndex : 0;
    MRT_RenderDepthRT[slot] = std::move(target);
    // Read after the move, so a null target is never marked as owned.
    m_bOwnsRenderDepthRT[slot] = owned && MRT_RenderDepthRT[slot];
}

const Ref<RenderTarget>& KorvaneAdditionalCameraData::LastRenderDepthRT() const {
    // With the index at 1, this frame's depth is slot 1 and last frame's is slot 0. A switch swaps
    // the two roles without copying anything.
    return MRT_RenderDepthRT[doubleDepthBuffer() ? 1 - m_nCurrentDepthIndex : 0];
}

void KorvaneAdditionalCameraData::setRenderTexture(int slot, Ref<RenderTarget> target, bool owned) {
    base::at(MRT_RenderTexture, slot) = std::move(target);
    m_bOwnsRenderTexture[slot] = owned && MRT_RenderTexture[slot];
}

void KorvaneAdditionalCameraData::releaseRenderTexture(int slot) {
    Ref<RenderTarget>& target = base::at(MRT_RenderTexture, slot);
    // The flag is lowered as it is read, so a second call cannot give the same target back twice.
    // A target set as not owned, such as one borrowed from another camera, is merely let go.
    if (std::exchange(m_bOwnsRenderTexture[slot], false)) releaseTarget(target);
    target = nullptr;
}

// Touches this frame's slot alone. With double buffering the other slot stays, as it still serves
// as last frame's depth.
void KorvaneAdditionalCameraData::releaseRenderDepthRT() {
    const int slot = doubleDepthBuffer() ? m_nCurrentDepthIndex : 0;
    if (std::exchange(m_bOwnsRenderDepthRT[slot], false)) releaseTarget(MRT_RenderDepthRT[slot]);
    MRT_RenderDepthRT[slot] = nullptr;
}

void KorvaneAdditionalCameraData::CheckResolutionChange(const host::Vec2& inResolution) {
    const host::Vec2 change = m_vecLastResolution - inResolution;
    // Compares squared length with about 1e-5 squared, which saves the root. Going from 1920 x
    // 1080 to 1920 x 1079 gives 0 + 1 = 1 and counts as a change; an unchanged size leaves the
    // flag as it was.
    if (change.x * change.x + change.y * change.y < 9.9999994e-11f) return;
    m_vecLastResolution = inResolution;
    const host::gfx::Camera* camera = GetBelongCamera().get();
    const bool holdsBack =
        !camera || (camera->type != host::gfx::CameraType::Preview && camera->type != host::gfx::CameraType::SceneView);
    // Assigned, not merely raised: for a preview or scene-view camera a change of size also clears
    // the true that the flag starts with.
    m_bIsResolutionChanged = holdsBack;
}

bool KorvaneAdditionalCameraData::NeedCreateRT() const {
    // An overlay camera is ruled out first, whatever its two flags say, because it draws into the
    // main camera's targets.
    return m_nCameraRenderType != CameraRenderType::Overlay && (m_bEnablePostFX || m_bNeedCopyScreen);
}

void KorvaneAdditionalCameraData::RecordWorldToCameraMatrix() {
    if (const auto& camera = GetBelongCamera()) m_matLastViewMatrix = camera->worldToCamera();
}

// Has to run before RecordWorldToCameraMatrix in a frame, or the recorded view is already the
// current one and the matrix shows no camera movement. Only the view is from the past; the
// projection is the camera's present one.
void KorvaneAdditionalCameraData::SetLastFrameVPMatrixToShader() {
    const auto& camera = GetBelongCamera();
    if (!camera) return;
    const host::Mat4 projection = host::gfx::device().deviceProjection(camera->projection(), true);
    host::gfx::globals().setMatrix(uniforms().previousViewProjection, projection * m_matLastViewMatrix);
}

std::shared_ptr<PostProcessData> KorvaneAdditionalCameraData::GetSpecifiedPostProcessData() {
    if (m_strPostPocessName.empty()) return nullptr;
    // The profile is looked up again only when the wanted name differs from the cached one. A
    // failed search leaves the cache empty, so the next call tries again and finds a profile that
    // was added meanwhile.
    if (!m_pSpecifiedPostProcess || m_pSpecifiedPostProcess->name() != m_strPostPocessName) {
        const auto& manager = KorvanePipelineAsset::CurrentLightingAndFXEffectsManager();
        m_pSpecifiedPostProcess = manager ? manager->GetPostProcessByName(m_strPostPocessName) : nullptr;
    }
    return m_pSpecifiedPostProcess ? m_pSpecifiedPostProcess->m_pPostProcessData : nullptr;
}

// Caches by name in the same way as GetSpecifiedPostProcessData, with a cache of its own.
std::shared_ptr<BasicEffectsData> KorvaneAdditionalCameraData::GetSpecifiedBasicEffectsData() {
    if (m_strBasicEffectName.empty()) return nullptr;
    if (!m_pSpecifiedBasicEffects || m_pSpecifiedBasicEffects->name() != m_strBasicEffectName) {
        const auto& manager = KorvanePipelineAsset::CurrentLightingAndFXEffectsManager();
        m_pSpecifiedBasicEffects = manager ? manager->GetBasicEffectByName(m_strBasicEffectName) : nullptr;
    }
    return m_pSpecifiedBasicEffects ? m_pSpecifiedBasicEffects->m_pBasicEffectsData : nullptr;
}

// The effect profile names, the minimum resolution and the camera usage are not copied, so the
// receiving camera keeps its own.
void KorvaneAdditionalCameraData::CopyData(const KorvaneAdditionalCameraData& pFrom) {
    m_nCameraRenderType = pFrom.m_nCameraRenderType;
    m_bEnablePostFX = pFrom.m_bEnablePostFX;
    m_bNeedCopyScreen = pFrom.m_bNeedCopyScreen;
    m_bOnPlanarReflection = pFrom.m_bOnPlanarReflection;
    m_OnExtendDepthAndNormals = pFrom.m_OnExtendDepthAndNormals;
}

void KorvaneAdditionalCameraData::SetReplacementShader(const Ref<host::gfx::Shader>& pShader,
                                                       std::span<const std::string> strLightModeName) {
    if (!m_pRenderAsReplacementShader) m_pRenderAsReplacementShader = std::make_unique<RenderAsReplacementShaderData>();
    RenderAsReplacementShaderData& record = *m_pRenderAsReplacementShader;
    // The material is made anew only for a different shader, so calling this every frame with the
    // same one creates nothing. The light mode names are replaced on every call.
    if (pShader != record.m_pShader) {
        record.m_pShader = pShader;
        record.m_pMaterial = host::makeAsset<host::gfx::Material>(pShader);
    }
    record.m_LightModeNameList.assign(strLightModeName.begin(), strLightModeName.end());
}

KorvaneAdditionalCameraData::CameraDataForMotionBlur& KorvaneAdditionalCameraData::GetCameraDataForMotionBlur() {
    if (!m_pCameraDataForMotionBlur) {
        m_pCameraDataForMotionBlur = std::make_unique<CameraDataForMotionBlur>();
        // Starts from the present position and direction, so the first comparison finds no
        // movement. Left at zero, it would read as a jump from the origin.
        m_pCameraDataForMotionBlur->m_LastPos = transform().position();
        m_pCameraDataForMotionBlur->m_LastViewDir = transform().forward();
    }
    return *m_pCameraDataForMotionBlur;
}

void KorvaneAdditionalCameraData::CaptureScreenTexture(float fBlurValue, const host::Color& color,
                                                       CaptureScreenCallback pCaptureScreenCallback) {
    // Nothing is drawn here; RunCaptureScreenTexture does the work later. The callback of a
    // request that is replaced while pending is never called.
    m_nCaptureScreenBlurValue_Runtime = fBlurValue;
    m_nCaptureScreenColor_Runtime = color;
    m_pCaptureScreenCallback = std::move(pCaptureScreenCallback);
    m_bNeedCaptureScreen = true;
}

void KorvaneAdditionalCameraData::RunCaptureScreenTexture(const Ref<RenderTarget>& pRenderTexture,
                                                          KorvaneAdditionalCameraData& pCameraData,
                                                          host::gfx::CommandBuffer& pBuffer,
                                                          host::gfx::RenderContext& /*context*/) {
    // Lowered before any work, not at the end, so that a request made by the receiver during the
    // callback raises it again and survives.
    if (!std::exchange(m_bNeedCaptureScreen, false)) return;
    // The size comes from the camera's first colour target when there is one, and otherwise from
    // the image itself.
    const Ref<RenderTarget>& size =
        pCameraData.MRT_RenderTexture[0] ? pCameraData.MRT_RenderTexture[0] : pRenderTexture;
    if (!size) return;
    const int w = size->width();
    const int h = size->height();
    Ref<host::gfx::Material>& material = captureMaterial();
    if (!material)
        material =
            host::makeAsset<host::gfx::Material>(host::gfx::Shader::find("Hidden/KVP/HandleCaptureScreenTexture"));

    // Every blur step keeps its own target until the end, as a receiver may look at any of them; they go back however
    // the capture ends, a receiver that throws included.
    std::vector<Ref<RenderTarget>> images{pRenderTexture};
    const base::ScopeExit releaseSteps([&] {
        // Starts at 1 because entry 0 is the caller's image, which must not go back to the pool
        // here. The guard is declared after the vector, so it runs while the vector still exists.
        for (std::size_t i = 1; i < images.size(); ++i) releaseTarget(images[i]);
    });
    const float blur = m_nCaptureScreenBlurValue_Runtime;
    int n = 0;
    if (base::saturate(blur) >= 1)
        n = std::max(0, base::saturate(blur * (static_cast<float>(std::max(w, h)) * 0.001953125f + 1)));
    for (int i = 1; i <= n; ++i) {
        images.push_back(
            HandleRenderTextures::GetTemporaryRT("CaptureScreen", w, h, 0, host::gfx::TargetFormat::Default));
        // Each step reads the result of the one before, and the first reads the caller's image.
        // These run at once, ahead of the final copy, which is only recorded in the buffer.
        host::gfx::immediate::blit(images[i - 1], images[i], material, 0);
    }

    // Made as an asset and not taken from the pool, because the receiver keeps it.
    auto capture = host::makeAsset<RenderTarget>(w, h, 0, host::gfx::TargetFormat::Default);
    capture->setName("Capture Screen Texture(" + CameraName() + ")");
    material->setColor(uniforms().color, m_nCaptureScreenColor_Runtime);
    pBuffer.blit(images[n], capture, material, 1);
    // At once, so that the tint of the shared material is this capture's even when the receiver asks for another.
    host::gfx::immediate::execute(pBuffer);
    pBuffer.clear();

    // Taken out first: the receiver may ask for the next capture.
    if (CaptureScreenCallback callback = std::exchange(m_pCaptureScreenCallback, nullptr)) callback(capture);
}

int KorvaneAdditionalCameraData::RunTAAHistoryRT(const Ref<RenderTarget>& source,
                                                 host::gfx::CommandBuffer& pCommandBuffer, int nLoopFrames) {
    // Without a source the pair stays as it is, but the count and the jitter sequence still move
    // on.
    if (source && needsNewPair(m_pTAAHistoryRT, m_nTAAisActived, static_cast<float>(source->width()),
                               static_cast<float>(source->height()))) {
        releasePair(m_pTAAHistoryRT);
        m_pTAAHistoryRT[0] = HandleRenderTextures::GetTemporaryRT("Anti-aliasing TAA_0", source->width(),
                                                                  source->height(), 0, source->format());
        m_pTAAHistoryRT[1] = HandleRenderTextures::GetTemporaryRT("Anti-aliasing TAA_1", source->width(),
                                                                  source->height(), 0, source->format());
        // With the main index at 0, slot 1 is what GetTAAHistoryRT_1 answers, so that history
        // begins as the current image and not as leftovers from the pool.
        pCommandBuffer.blit(source, m_pTAAHistoryRT[1]);
        m_nTAAHistory_MainIndex = 0;
        m_nTAAHaltonSequenceIndex = 0;
    }
    // Set after needsNewPair has read the old count; set earlier, it would hide that the history
    // had expired.
    m_nTAAisActived = 2;
    if (nLoopFrames != m_nTAALoopFrames) {
        m_nTAALoopFrames = nLoopFrames;
        m_nTAAHaltonSequenceIndex = 0;
    }
    // The argument is the step through a sequence of eight. A step of 2 answers 2, 4, 6, 0 and
    // then 2 again; a step of 3 answers 3, 6, 0. The index moves before it is returned, so a
    // restarted sequence answers the step first, not 0.
    const int next = m_nTAAHaltonSequenceIndex + nLoopFrames;
    m_nTAAHaltonSequenceIndex = next < 8 ? next : 0;
    return m_nTAAHaltonSequenceIndex;
}

const Ref<RenderTarget>& KorvaneAdditionalCameraData::GetTAAHistoryRT_0() const {
    return m_pTAAHistoryRT[m_nTAAHistory_MainIndex];
}

const Ref<RenderTarget>& KorvaneAdditionalCameraData::GetTAAHistoryRT_1() const {
    // Always the slot that GetTAAHistoryRT_0 does not answer; SwitchTAART exchanges the two
    // without a copy.
    return m_pTAAHistoryRT[1 - m_nTAAHistory_MainIndex];
}

void KorvaneAdditionalCameraData::DoAAClear() { ageHistoryPair(m_pTAAHistoryRT, m_nTAAisActived); }

void KorvaneAdditionalCameraData::RunSSGIHistoryRT(const Ref<RenderTarget>& source, float fWidth, float fHight) {
    // The size is the caller's and not the source's, so this history can have a resolution of its
    // own. The source only lends its format, and a half-float one stands in when it is null.
    if (needsNewPair(m_pSSGIHistoryRT, m_nSSGIActived, fWidth, fHight)) {
        releasePair(m_pSSGIHistoryRT);
        const int w = base::saturate(fWidth);
        const int h = base::saturate(fHight);
        const host::gfx::AnyFormat format = source ? source->format() : host::gfx::PixelFormat::R16G16B16A16_SFloat;
        m_pSSGIHistoryRT[0] = HandleRenderTextures::GetTemporaryRT("SSGI_0", w, h, 0, format);
        m_pSSGIHistoryRT[1] = HandleRenderTextures::GetTemporaryRT("SSGI_1", w, h, 0, format);
        m_nSSGI_MainIndex = 0;
    }
    // Refreshed on every call, also when the pair is kept; otherwise onUpdate would run the count
    // down while the effect is in use.
    m_nSSGIActived = 2;
}

const Ref<RenderTarget>& KorvaneAdditionalCameraData::GetSSGIHistoryRT_0() const {
    return m_pSSGIHistoryRT[m_nSSGI_MainIndex];
}

const Ref<RenderTarget>& KorvaneAdditionalCameraData::GetSSGIHistoryRT_1() const {
    return m_pSSGIHistoryRT[1 - m_nSSGI_MainIndex];
}

void KorvaneAdditionalCameraData::DoSSGIClear() { ageHistoryPair(m_pSSGIHistoryRT, m_nSSGIActived); }

void KorvaneAdditionalCameraData::ReleaseRT() {
    for (int slot = 0; slot < 3; ++slot) releaseRenderTexture(slot);
    // Walks both depth slots itself, because releaseRenderDepthRT would reach only the current
    // one.
    for (int slot = 0; slot < 2; ++slot) {
        if (std::exchange(m_bOwnsRenderDepthRT[slot], false)) releaseTarget(MRT_RenderDepthRT[slot]);
        MRT_RenderDepthRT[slot] = nullptr;
    }
    // The history pairs and the three targets below have no ownership flag and are given back
    // whoever set them, so a borrowed target must not be stored there.
    releasePair(m_pTAAHistoryRT);
    releasePair(m_pSSGIHistoryRT);
    releaseTarget(m_pMotionVectorRT);
    releaseTarget(m_pLensFlareRT);
    releaseTarget(m_pExtendDepthAndNormals);
}

// Gives the first frame a real previous view in place of the zero matrix that the field starts
// with.
void KorvaneAdditionalCameraData::onCreate() { RecordWorldToCameraMatrix(); }

void KorvaneAdditionalCameraData::onUpdate() {
    // Runs whether or not the effects are on, which is what lets the pair of a switched-off effect
    // expire.
    DoAAClear();
    DoSSGIClear();
}

void describe(base::TypeBuilder<KorvaneAdditionalCameraData::CameraRenderType>& type) {
    OVIX_VALUES(type, KorvaneAdditionalCameraData::CameraRenderType, Base, Overlay);
}

void describe(base::TypeBuilder<KorvaneAdditionalCameraData::CameraUsageEnum>& type) {
    OVIX_VALUES(type, KorvaneAdditionalCameraData::CameraUsageEnum, None, Reflection, ReplacementShader,
                ExtendDepthAndNormals, FaceRembrandtExtraShadow, MotionVector);
}

void KorvaneAdditionalCameraData::describe(base::TypeBuilder<KorvaneAdditionalCameraData>& type) {
    type.extends<host::Behaviour>();
    // Only configuration is listed; targets, counters and matrices are rebuilt at run time. A new
    // configuration field has to be added here to be part of the description.
    OVIX_FIELDS(type, KorvaneAdditionalCameraData, m_nCameraRenderType, m_bEnablePostFX, m_bNeedCopyScreen,
                m_bOnPlanarReflection, m_OnExtendDepthAndNormals, m_nMinResolution, m_strBasicEffectName,
                m_strPostPocessName);
    type.field("m_nCameraUsage", &KorvaneAdditionalCameraData::m_nCameraUsage);
}

}  // namespace ovix::render
