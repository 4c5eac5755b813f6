#include "render/scene/mirror_logic.h"

#include "base/type_builder.h"
#include "host/gfx/camera.h"
#include "host/gfx/renderer.h"
#include "host/scene/scene_object.h"
#include "render/pipeline/korvane_additional_camera_data.h"

namespace ovix::render {

const MirrorLogic::Uniforms& MirrorLogic::Uniforms::get() {
    static const Uniforms ids;
    return ids;
}

void MirrorLogic::Init() {
    if (m_pPlanarReflection) {
        if (!m_pPlanarReflection->TargetRenderer || !m_pPlanarReflection->ReflectionCameraData)
            m_pPlanarReflection = nullptr;
        return;
    }
    auto made = std::make_shared<PlanarReflection>();
    made->TargetSize = m_fRTSize;
    made->TargetRenderer = sceneObject().getComponent<host::gfx::Renderer>();
    made->TexNameInShader = Uniforms::get().m_nTexNameInShaderID;
    made->DepthNameInShader = Uniforms::get().m_nInDepthTextureID;
    made->MaterialIndex = 0;
    made->Position = transform().position();
    made->RefDir = transform().up();
    made->m_nFrameSkip = m_nFrameSkip;
    const host::Ref<host::gfx::Camera> camera = sceneObject().getComponent<host::gfx::Camera>();
    if (camera) {
        made->ReflectionCameraData = sceneObject().getOrAddComponent<KorvaneAdditionalCameraData>();
        made->ReflectionCameraData->setCameraUsage(KorvaneAdditionalCameraData::CameraUsageEnum::Reflection);
    }
    m_pPlanarReflection = std::move(made);
}

void MirrorLogic::DoUpdate() {
    Init();
    if (!m_pPlanarReflection) return;
    m_pPlanarReflection->TargetSize = m_fRTSize;
    m_pPlanarReflection->Position = transform().position();
    m_pPlanarReflection->RefDir = transform().up();
    m_pPlanarReflection->m_nFrameSkip = m_nFrameSkip;
}

void MirrorLogic::describe(base::TypeBuilder<MirrorLogic>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, MirrorLogic, m_fRTSize, m_nFrameSkip);
}

}  // namespace ovix::render
