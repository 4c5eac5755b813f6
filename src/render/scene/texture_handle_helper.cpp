/*
 * Creates a single scene object with a camera and a bake renderer on the first request, then
 * forwards each bake to it. The layer index found during setup serves both the camera's mask and
 * the quad's layer.
 */
#include "render/scene/texture_handle_helper.h"

#include "host/scene/layers.h"
#include "host/scene/scene_object.h"

namespace ovix::render {

int& TextureHandleHelper::m_nLayerMask() {
    static int layer = -1;
    return layer;
}

host::Ref<TextureHandleRenderer>& TextureHandleHelper::m_pTextureHandleRenderer() {
    static host::Ref<TextureHandleRenderer> renderer;
    return renderer;
}

void TextureHandleHelper::Init() {
    // Tests the reference assigned last, so later calls return before creating a second object.
    if (m_pTextureHandleRenderer()) return;
    m_nLayerMask() = host::layerByName("ForDecal");
    const host::Ref<host::SceneObject> object = host::SceneObject::create("TextureHandleRenderer");
    object->keepAcrossScenes();
    host::Transform& placed = object->transform();
    placed.setLocalPosition({});
    placed.setLocalRotation(host::Quat(1, 0, 0, 0));
    placed.setLocalScale(host::Vec3(1));
    const host::Ref<host::gfx::Camera> camera = object->addComponent<host::gfx::Camera>();
    camera->orthographic = true;
    camera->nearPlane = 0;
    camera->farPlane = 0.1f;
    camera->orthographicSize = 0.5f;
    camera->background = host::Color(0, 0, 0, 0);
    camera->clearMode = host::gfx::ClearMode::SolidColor;
    camera->allowsMultisampling = false;
    camera->allowsHdr = false;
    // The component stays disabled; a bake draws through an explicit renderNow call.
    camera->setEnabled(false);
    // Turns the index into a one-bit mask: layer 8 gives 256. An unknown layer, -1, becomes 31,
    // which keeps the shift in range and matches the quad's layer.
    camera->cullingMask = 1u << (static_cast<unsigned>(m_nLayerMask()) & 31u);
    m_pTextureHandleRenderer() = object->addComponent<TextureHandleRenderer>();
}

void TextureHandleHelper::OnRenderByMaterial(const host::Ref<host::gfx::Material>& pMaterial,
                                             const host::Ref<host::gfx::RenderTarget>& pRenderTarget) {
    Init();
    m_pTextureHandleRenderer()->OnRender(pMaterial, pRenderTarget, m_nLayerMask());
}

}  // namespace ovix::render
