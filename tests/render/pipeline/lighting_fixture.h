/*
 * Builds the scene that the lighting tests share: a camera with its additional data, settings with
 * the light and shadow blocks present, and the Lighting under test. A test places its lights,
 * calls pack(), then reads the global shader inputs and the recorded draws. The culling results
 * are kept as a member because the light index map is read from them after packing.
 */
#pragma once

#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/kv_pipeline_settings.h"
#include "render/pipeline/lighting.h"
#include "render/pipeline/lights_data.h"
#include "render/pipeline/shadow_settings.h"
#include "support/gfx_test.h"

namespace ovix::render {

/// Every block with its defaults.
inline std::shared_ptr<KVPipelineSettings> withLightBlocks() {
    std::shared_ptr<KVPipelineSettings> settings = KVPipelineSettings::withDefaults();
    if (!settings->m_pLightsData) settings->m_pLightsData = std::make_shared<LightsData>();
    if (!settings->m_pShadowSettings) settings->m_pShadowSettings = std::make_shared<ShadowSettings>();
    return settings;
}

/// A camera at (0, 0, -10) looking along +z, whose lights are packed as the camera renderer packs them.
class LightingTest : public support::GfxTest {
protected:
    /// Culls, packs and draws the shadows, then runs what that queued.
    void pack() {
        host::gfx::CullingParameters parameters = *host::gfx::CullingParameters::of(*camera);
        // Capped at the far plane, so a longer setting does not extend shadows past what the
        // camera can see.
        parameters.shadowDistance = std::min(settings->m_pShadowSettings->m_fMaxDistance, camera->farPlane);
        visible = context.cull(parameters);
        // Cleared before Setup, so that a repeated pack() leaves just its own draws to inspect.
        gpu.calls.clear();
        lighting.Setup(context, visible, *settings, *cameraData);
        context.submit();
    }

    host::Ref<host::gfx::Light> light(host::gfx::LightType type, const host::Vec3& position = {},
                                      bool castsShadows = false) {
        const auto made = support::makeLight(type, position);
        made->castsShadows = castsShadows;
        return made;
    }

    static host::gfx::ShaderInputs& shaders() { return host::gfx::globals(); }
    static host::Vec4 entry(const char* array, int index) { return shaders().getVectors(array).at(index); }

    host::Ref<host::gfx::Camera> camera = support::makeCamera();
    // Its initialiser uses camera, and members are initialised in declaration order, so it has to
    // stay below it.
    host::Ref<KorvaneAdditionalCameraData> cameraData =
        camera->sceneObject().addComponent<KorvaneAdditionalCameraData>();
    std::shared_ptr<KVPipelineSettings> settings = withLightBlocks();
    Lighting lighting;
    host::gfx::CullingResults visible;
};

}  // namespace ovix::render
