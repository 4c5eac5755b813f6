#include "render/pipeline/korvane_pipeline_asset.h"

#include "base/type_builder.h"
#include "host/app/application.h"
#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/korvane_pipeline.h"

namespace ovix::render {
namespace {

host::Ref<LightingAndFXEffectsManager>& currentManager() {
    static host::Ref<LightingAndFXEffectsManager> manager;
    return manager;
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
    return dynamic_cast<KorvanePipelineAsset*>(host::gfx::pipelineAsset().get());
}

std::shared_ptr<host::gfx::Pipeline> KorvanePipelineAsset::CreatePipeline() {
    return std::make_shared<KorvanePipeline>(m_pKVPipelineSettings);
}

void KorvanePipelineAsset::RuntimeSetCameraCloseRangeDiscard(float fMinDistance, float fThinkness) {
    if (!host::application().isPlaying) return;
    CameraCloseRangeDiscardPixel& block = *m_pKVPipelineSettings->m_pCameraCloseRangeDiscardPixel;
    block.m_fMinDistance = fMinDistance;
    block.m_fThinkness = fThinkness;
    block.SetDataToShader();
}

host::Ref<host::gfx::Shader> KorvanePipelineAsset::detailShader() {
    if (!m_pDetailLitShader) m_pDetailLitShader = host::gfx::Shader::find("Hidden/KVP/TerrainDetails");
    return m_pDetailLitShader;
}

void KorvanePipelineAsset::describe(base::TypeBuilder<KorvanePipelineAsset>& type) {
    type.extends<host::gfx::PipelineAsset>();
    OVIX_FIELDS(type, KorvanePipelineAsset, m_pKVPipelineSettings);
}

std::shared_ptr<KVPipelineSettings> KVPipelineSettings::withDefaults() {
    auto settings = std::make_shared<KVPipelineSettings>();
    settings->m_pBasicData = std::make_shared<BasicData>();
    settings->m_pCameraCloseRangeDiscardPixel = std::make_shared<CameraCloseRangeDiscardPixel>();
    settings->m_pCameraSetting = std::make_shared<CameraSetting>();
    settings->m_FrameSkipData = std::make_shared<FrameSkipData>();
    return settings;
}

void KVPipelineSettings::describe(base::TypeBuilder<KVPipelineSettings>& type) {
    OVIX_FIELDS(type, KVPipelineSettings, m_pBasicData, m_pCameraCloseRangeDiscardPixel, m_pCameraSetting,
                m_FrameSkipData);
}

}  // namespace ovix::render
