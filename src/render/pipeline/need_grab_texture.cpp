/*
 * Looks up its object's renderer and reports it to the pipeline again at each update, or logs an
 * error while there is none.
 */
#include "render/pipeline/need_grab_texture.h"

#include "base/type_builder.h"
#include "host/app/log.h"
#include "host/scene/scene_object.h"
#include "render/pipeline/korvane_pipeline.h"

namespace ovix::render {

void NeedGrabTexture::onUpdate() {
    // Retried while the reference is empty, so a renderer that is added later is still found.
    if (!m_pRenderer) m_pRenderer = sceneObject().getComponent<host::gfx::Renderer>();
    if (m_pRenderer)
        KorvanePipeline::ObjNeedCopyScreen(m_pRenderer);
    else
        host::logError(sceneObject().name() + "不存在Renderer！！！");
}

void NeedGrabTexture::describe(base::TypeBuilder<NeedGrabTexture>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, NeedGrabTexture, m_pRenderer);
}

}  // namespace ovix::render
