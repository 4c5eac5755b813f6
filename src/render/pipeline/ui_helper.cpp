/*
 * Prepares a GUI camera for the pipeline: updatePipelineEnv forwards to updatePipelineEnv2Camera,
 * which picks the camera, marks it as an overlay and keeps its object across scene changes.
 */
#include "render/pipeline/ui_helper.h"

#include "host/app/log.h"
#include "host/gfx/render_settings.h"
#include "host/scene/scene_object.h"
#include "render/pipeline/korvane_additional_camera_data.h"

namespace ovix::render::Engine::util {

void UIHelper::updatePipelineEnv(const host::Ref<host::gfx::Camera>& guiCamera, bool /*overLay*/) {
    updatePipelineEnv2Camera(host::gfx::Camera::main(), guiCamera, false);
}

void UIHelper::updatePipelineEnv2Camera(const host::Ref<host::gfx::Camera>& /*camera*/,
                                        const host::Ref<host::gfx::Camera>& guiCamera, bool /*overLay*/) {
    const host::Ref<host::gfx::Camera> stage = guiCamera ? guiCamera : host::gfx::renderSettings().stageCamera;
    if (!stage) return host::logError("can't find stage camera");
    // An existing component is reused, so repeated calls add no second one; they only write the
    // same two fields again.
    const auto data = stage->sceneObject().getOrAddComponent<KorvaneAdditionalCameraData>();
    data->m_nCameraRenderType = KorvaneAdditionalCameraData::CameraRenderType::Overlay;
    data->m_nMinResolution = 560;
    stage->sceneObject().keepAcrossScenes();
}

}  // namespace ovix::render::Engine::util
