#pragma once

#include "base/ordered_map.h"
#include "host/physics/queries.h"
#include "host/scene/behaviour.h"

namespace host::gfx {
class Camera;
}

namespace ovix::render {

class KorvaneAdditionalCameraData;

/// Stands for an object, such as a character, that must stay in sight: the scene objects between a camera and it fade
/// out for that camera. It is in the manager's registry while it is enabled. Main thread.
class RayTestDiscardRefObj final : public host::Behaviour {
public:
    host::physics::LayerMask m_nLayerMask = 0;  ///< The layers of the occluders.
    float m_fRadius = 0.1f;                     ///< Of the capsule from the camera to the object.

    /// Marks every occluder of the capsule for the camera.
    void DoUpdate(const host::Ref<host::gfx::Camera>& pCamera);

    static void describe(base::TypeBuilder<RayTestDiscardRefObj>& type);

private:
    void onEnable() override;
    void onDisable() override;

    std::vector<host::Ref<host::physics::Collider>> m_Found;  ///< Kept between tests so that they do not allocate.
};

/// Runs the ray tests of the registered reference objects against each running camera. It lives for the process.
/// Main thread.
class RayTestDiscardManager {
public:
    static RayTestDiscardManager& Instance();

    /// Adds when not present.
    void AddObj(const host::Ref<RayTestDiscardRefObj>& pObj);
    /// Removes when present.
    void Remove(const host::Ref<RayTestDiscardRefObj>& pObj);
    /// Only for cameras of usage None or Reflection. Drops the reference objects that were destroyed.
    void Run(KorvaneAdditionalCameraData& pCameraData);

private:
    base::OrderedMap<host::Ref<RayTestDiscardRefObj>, host::Ref<RayTestDiscardRefObj>> m_DiscardRefObjMap;
    std::vector<host::Ref<RayTestDiscardRefObj>> m_NeedDeleteList;
};

}  // namespace ovix::render
