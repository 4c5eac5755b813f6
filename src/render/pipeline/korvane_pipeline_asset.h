#pragma once

#include <memory>

#include "host/gfx/pipeline.h"
#include "host/gfx/shader.h"
#include "render/pipeline/kv_pipeline_settings.h"

namespace ovix::render {

class LightingAndFXEffectsManager;

/// The stored asset from which the engine makes the pipeline. Main thread.
class KorvanePipelineAsset final : public host::gfx::PipelineAsset {
public:
    std::shared_ptr<KVPipelineSettings> m_pKVPipelineSettings;

    // Debug views; nothing reads them.
    static bool OnOverdraw;
    static bool OnOverdrawAlphaTest;
    static bool OnSampleCount;
    static bool OnLightCount;
    /// Whether shaders discard pixels close to the camera; set when a pipeline is made.
    static bool EnableCameraCloseRangeDiscardPixel;

    /// The effects manager that is current; it sets itself.
    static const host::Ref<LightingAndFXEffectsManager>& CurrentLightingAndFXEffectsManager();
    static void setCurrentLightingAndFXEffectsManager(host::Ref<LightingAndFXEffectsManager> manager);

    /// The engine's current pipeline asset when it is one of these, else null.
    static KorvanePipelineAsset* current();

    std::shared_ptr<host::gfx::Pipeline> CreatePipeline() override;

    /// All three are "Hidden/KVP/TerrainDetails".
    host::Ref<host::gfx::Shader> terrainDetailLitShader() override { return detailShader(); }
    host::Ref<host::gfx::Shader> terrainDetailGrassShader() override { return detailShader(); }
    host::Ref<host::gfx::Shader> terrainDetailGrassBillboardShader() override { return detailShader(); }

    /// Only while the application plays: changes the discard band and sends it to the shaders.
    void RuntimeSetCameraCloseRangeDiscard(float fMinDistance, float fThinkness);

    void afterLoad() override;

    static void describe(base::TypeBuilder<KorvanePipelineAsset>& type);

private:
    host::Ref<host::gfx::Shader> detailShader();

    host::Ref<host::gfx::Shader> m_pDetailLitShader;
};

}  // namespace ovix::render
