/*
 * Renders a material onto a quad parented to the bake object, using the camera found there. Each
 * bake sets up on demand, selects the target, shows the quad just long enough to draw, and repeats
 * the draw when the target size has changed.
 */
#include "render/scene/texture_handle_renderer.h"

#include "base/type_builder.h"
#include "host/scene/scene_object.h"

namespace ovix::render {

void TextureHandleRenderer::Init(int nLayerMask) {
    if (m_pCamera) return;
    m_pCamera = sceneObject().getComponent<host::gfx::Camera>();
    const host::Ref<host::gfx::MeshRenderer> quad = host::gfx::createPrimitive(host::gfx::Primitive::Quad);
    host::Transform& placed = quad->transform();
    placed.setParent(&transform(), host::Keep::LocalPose);
    placed.setLocalPosition({0, 0, m_pCamera ? m_pCamera->nearPlane : 0});
    placed.setLocalRotation(host::Quat(1, 0, 0, 0));
    // The camera sees layer (index & 31), so the quad goes there too, also when the layer is unknown.
    quad->sceneObject().setLayer(nLayerMask & 31);
    m_pQuadRenderer = quad;
    quad->sceneObject().setActive(false);
}

bool TextureHandleRenderer::needsSecondRender() {
    // Updates the stored size as it compares, so call it once per bake. Only the last size is
    // kept: bakes at 256, 256, 512 and 256 square render twice, once, twice and twice.
    const host::Vec2Int size = m_pCamera->pixelSize();
    const bool fresh = size != _renderedSize;
    _renderedSize = size;
    return fresh;
}

void TextureHandleRenderer::OnRender(const host::Ref<host::gfx::Material>& pMaterial,
                                     const host::Ref<host::gfx::RenderTarget>& pRenderTarget, int nLayerMask) {
    Init(nLayerMask);
    if (!m_pCamera || !m_pQuadRenderer) return;
    // The camera keeps its target between bakes, which is what a null argument falls back on.
    if (pRenderTarget) m_pCamera->target = pRenderTarget;
    host::SceneObject& quad = m_pQuadRenderer->sceneObject();
    // Active only while baking, so the quad stays out of other renders.
    quad.setActive(true);
    m_pQuadRenderer->setMaterial(pMaterial);
    m_pCamera->renderNow();
    if (needsSecondRender()) m_pCamera->renderNow();
    quad.setActive(false);
}

void TextureHandleRenderer::describe(base::TypeBuilder<TextureHandleRenderer>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, TextureHandleRenderer, m_pCamera, m_pQuadRenderer);
}

}  // namespace ovix::render
