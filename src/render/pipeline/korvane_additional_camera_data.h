#pragma once

#include <string>

#include "host/gfx/camera.h"
#include "host/scene/behaviour.h"

namespace ovix::render {

/// What the pipeline keeps about the camera on the same object.
class KorvaneAdditionalCameraData final : public host::Behaviour {
public:
    /// Empty when the object has no camera.
    const host::Ref<host::gfx::Camera>& GetBelongCamera();

    /// The object's name as it was when first asked for. Setting it renames the object.
    const std::string& CameraName();
    void setCameraName(std::string name);

    static void describe(base::TypeBuilder<KorvaneAdditionalCameraData>& type);

private:
    host::Ref<host::gfx::Camera> m_pBelongCamera;
    std::string m_strCameraName;
};

}  // namespace ovix::render
