/*
 * Turns stored settings into a running pipeline. afterLoad makes sure the settings object and its
 * blocks exist, and CreatePipeline then hands that same object to the new pipeline, so later edits
 * through the asset reach it. The static state, such as the discard flag and the current effects
 * manager, belongs to the process and not to one asset.
 */
#include "render/pipeline/korvane_pipeline_asset.h"

#include "base/immortal.h"
#include "base/type_builder.h"
#include "host/app/application.h"
#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/korvane_pipeline.h"
#include "render/pipeline/lights_data.h"
#include "render/pipeline/shadow_settings.h"

namespace ovix::render {
namespace {

host::Ref<LightingAndFXEffectsManager>& currentManager() {
    static base::Immortal<host::Ref<LightingAndFXEffectsManager>> m_pCurrentLightingAndFXEffectsManager;
    return *m_pCurrentLightingAndFXEffectsManager;
}

}  // namespace

bool KorvanePipelineAsset::OnOverdraw = false;
bool KorvanePipelineAsset::OnOverdrawAlphaTest = false;
bool KorvanePipelineAsset::OnSampleCount = false;
bool KorvanePipelineAsset::OnLightCount = false;
bool KorvanePipelineAsset::EnableCameraCloseRangeDiscardPixel = false;

const host::Ref<LightingAndFXEffectsManager>& KorvanePipelineAsset::CurrentLightingAndFXEffectsManager() {
    return currentManager();
}

void KorvanePipelineAsset::setCurrentLightingAndFXEffectsManager(host::Ref<LightingAndFXEffectsManager> manager) {
    currentManager() = std::move(manager);
}

KorvanePipelineAsset* KorvanePipelineAsset::current() {
    // Casting a null pointer yields null, so having no asset and having another kind of asset look
    // the same to the caller.
    return dynamic_cast<KorvanePipelineAsset*>(host::gfx::pipelineAsset().get());
}

std::shared_ptr<host::gfx::Pipeline> KorvanePipelineAsset::CreatePipeline() {
    // Passes the shared pointer, not a copy of the settings. The pipeline must be owned by a
    // shared_ptr because it later calls shared_from_this.
    return std::make_shared<KorvanePipeline>(m_pKVPipelineSettings);
}

void KorvanePipelineAsset::RuntimeSetCameraCloseRangeDiscard(float fMinDistance, float fThinkness) {
    // Outside play the call returns before the block is touched, so the asset's own values stay as
    // they were.
    if (!host::application().isPlaying) return;
    // This is the block that Render sends again each frame, so the new band lasts beyond the
    // immediate send below.
    CameraCloseRangeDiscardPixel& block = *m_pKVPipelineSettings->m_pCameraCloseRangeDiscardPixel;
    block.m_fMinDistance = fMinDistance;
    block.m_fThinkness = fThinkness;
    block.SetDataToShader();
}

host::Ref<host::gfx::Shader> KorvanePipelineAsset::detailShader() {
    // Looked up on first use and kept. A lookup that finds nothing leaves the reference null, so
    // the next call tries again.
    if (!m_pDetailLitShader) m_pDetailLitShader = host::gfx::Shader::find("Hidden/KVP/TerrainDetails");
    return m_pDetailLitShader;
}

void KorvanePipelineAsset::describe(base::TypeBuilder<KorvanePipelineAsset>& type) {
    type.extends<host::gfx::PipelineAsset>();
    // Only the settings are listed; the cached detail shader is left out and is looked up again
    // when asked for.
    OVIX_FIELDS(type, KorvanePipelineAsset, m_pKVPipelineSettings);
}

std::shared_ptr<KVPipelineSettings> KVPipelineSettings::withDefaults() {
    auto settings = std::make_shared<KVPipelineSettings>();
    settings->fillMissingBlocks();
    return settings;
}

// Fills null blocks only, so loaded values are kept and calling it twice changes nothing. A new
// block type needs a line here and an entry in describe.
void KVPipelineSettings::fillMissingBlocks() {
    const auto fill = []<class Block>(std::shared_ptr<Block>& block) {
        if (!block) block = std::make_shared<Block>();
    };
    fill(m_pBasicData);
    fill(m_pCameraCloseRangeDiscardPixel);
    fill(m_pLightsData);
    fill(m_pShadowSettings);
    fill(m_pCameraSetting);
    fill(m_FrameSkipData);
}

void KorvanePipelineAsset::afterLoad() {
    // Every reader expects all six blocks, so a stored asset that lacks one gets it with its defaults.
    if (!m_pKVPipelineSettings) m_pKVPipelineSettings = std::make_shared<KVPipelineSettings>();
    m_pKVPipelineSettings->fillMissingBlocks();
}

void KVPipelineSettings::describe(base::TypeBuilder<KVPipelineSettings>& type) {
    OVIX_FIELDS(type, KVPipelineSettings, m_pBasicData, m_pCameraCloseRangeDiscardPixel, m_pLightsData,
                m_pShadowSettings, m_pCameraSetting, m_FrameSkipData);
}

}  // namespace ovix::render
