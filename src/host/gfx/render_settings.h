#pragma once

#include <string>

#include "host/gfx/camera.h"
#include "host/gfx/light.h"
#include "host/gfx/material.h"
#include "host/gfx/pipeline.h"

namespace host::gfx {

/// The names by which shaders know the stock pipeline: the current one and the former.
inline constexpr const char* stockPipelineTag = "StockPipeline";
inline constexpr const char* formerStockPipelineTag = "BasicPipeline";

/// What holds for all cameras. Main thread.
struct RenderSettings {
    Ref<Light> sun;
    Color ambient{0.2f, 0.2f, 0.2f};
    Ref<Material> sky;
    /// The camera that the GUI toolkit draws its stage with, while it has one; the toolkit sets it.
    Ref<Camera> stageCamera;

    // Stored only.
    std::string pipelineTag;
    bool batchesDraws = false;
    float detailFadeSeconds = 0.5f;
    bool hasCustomLightBaking = false;
    int qualityLevel = 0;
    int verticalSyncCount = 0;
};

RenderSettings& renderSettings();

/// Lets a scene file say how it is rendered: when enabled, it installs those of its references that are set, and its
/// ambient colour.
class SceneEnvironment final : public Component {
public:
    Ref<PipelineAsset> pipeline;
    Ref<Light> sun;
    Ref<Material> sky;
    Color ambient = RenderSettings().ambient;

    static void describe(base::TypeBuilder<SceneEnvironment>& type);

private:
    void onEnable() override;
};

}  // namespace host::gfx
