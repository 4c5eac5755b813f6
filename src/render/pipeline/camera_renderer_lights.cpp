#include "render/pipeline/camera_renderer.h"

// PIPE-LIGHT: the lighting's calls, until it is merged.
namespace ovix::render {

void CameraRenderer::setUpLights(host::gfx::RenderContext&, KorvaneAdditionalCameraData&, const KVPipelineSettings&) {}
void CameraRenderer::cleanUpLights() {}
void CameraRenderer::disposeLights(bool) {}
float CameraRenderer::maxShadowDistance(const KVPipelineSettings&) { return 100; }
bool CameraRenderer::lightsPerObject(const KVPipelineSettings&) { return false; }

}  // namespace ovix::render
