#include "render/pipeline/korvane_additional_camera_data.h"

#include "base/type_builder.h"

namespace ovix::render {

const host::Ref<host::gfx::Camera>& KorvaneAdditionalCameraData::GetBelongCamera() {
    if (!m_pBelongCamera) m_pBelongCamera = sceneObject().getComponent<host::gfx::Camera>();
    return m_pBelongCamera;
}

const std::string& KorvaneAdditionalCameraData::CameraName() {
    if (m_strCameraName.empty()) m_strCameraName = name();
    return m_strCameraName;
}

void KorvaneAdditionalCameraData::setCameraName(std::string name) {
    m_strCameraName = name;
    setName(std::move(name));
}

void KorvaneAdditionalCameraData::describe(base::TypeBuilder<KorvaneAdditionalCameraData>& type) {
    type.extends<host::Behaviour>();
}

}  // namespace ovix::render
