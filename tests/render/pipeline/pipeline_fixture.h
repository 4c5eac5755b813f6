#pragma once

#include <filesystem>

#include "host/gfx/pipeline.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline.h"
#include "render/pipeline/korvane_pipeline_asset.h"
#include "support/gfx_test.h"

namespace ovix::render {

/// A host whose pipeline is the client's, with every settings block at its defaults.
template <class Host>
class PipelineFixture : public Host {
protected:
    PipelineFixture() {
        asset->m_pKVPipelineSettings = KVPipelineSettings::withDefaults();
        host::gfx::setPipelineAsset(asset);
    }

    KVPipelineSettings& settings() { return *asset->m_pKVPipelineSettings; }
    std::shared_ptr<KorvanePipeline> pipeline() {
        return std::dynamic_pointer_cast<KorvanePipeline>(host::gfx::currentPipeline());
    }

    /// A camera with its pipeline data made before its first frame.
    host::Ref<KorvaneAdditionalCameraData> camera(std::string name = "Main Camera",
                                                  const host::Vec3& position = {0, 0, -10}) {
        return support::makeCamera(std::move(name), position)
            ->sceneObject()
            .template addComponent<KorvaneAdditionalCameraData>();
    }

    host::Ref<KorvanePipelineAsset> asset = host::makeAsset<KorvanePipelineAsset>();
};

using PipelineTest = PipelineFixture<support::GfxTest>;

/// Draws with the sample's own shaders.
class GlesPipelineTest : public PipelineFixture<support::GlesTest> {
protected:
    GlesPipelineTest() {
        std::filesystem::copy(
            support::sourceFolder() / "sample/shaders/builtin", builtinFolder(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
};

}  // namespace ovix::render
