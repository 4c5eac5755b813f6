/*
 * Finds what stands between a camera and the objects that must stay in sight, and tells those
 * occluders. Reference objects enter and leave the registry through their enable and disable
 * hooks; for each accepted camera the manager walks the registry, and each live object casts a
 * capsule from the camera to itself and reports the hits to their `ObjectsDiscard` components.
 */
#include "render/pipeline/ray_test_discard_manager.h"

#include "base/immortal.h"
#include "base/type_builder.h"
#include "host/gfx/camera.h"
#include "host/scene/scene_object.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/scene/model_discard.h"

namespace ovix::render {

void RayTestDiscardRefObj::onEnable() { RayTestDiscardManager::Instance().AddObj(this); }

void RayTestDiscardRefObj::onDisable() { RayTestDiscardManager::Instance().Remove(this); }

void RayTestDiscardRefObj::DoUpdate(const host::Ref<host::gfx::Camera>& pCamera) {
    if (!pCamera) return;
    // A cast of length 0 finds what touches the capsule.
    host::physics::overlapCapsule(pCamera->transform().position(), transform().position(), m_fRadius, m_nLayerMask,
                                  m_Found);
    for (const host::Ref<host::physics::Collider>& collider : m_Found) {
        if (!collider) continue;
        // Only a component on the collider's own scene object counts, and other hits are passed
        // over. An object with two colliders in the capsule is told twice.
        if (const auto occluder = collider->sceneObject().getComponent<ObjectsDiscard>()) occluder->RayTestOK(pCamera);
    }
}

void RayTestDiscardRefObj::describe(base::TypeBuilder<RayTestDiscardRefObj>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, RayTestDiscardRefObj, m_nLayerMask, m_fRadius);
}

RayTestDiscardManager& RayTestDiscardManager::Instance() {
    static base::Immortal<RayTestDiscardManager> m_pInstance;
    return *m_pInstance;
}

void RayTestDiscardManager::AddObj(const host::Ref<RayTestDiscardRefObj>& pObj) {
    m_DiscardRefObjMap.tryAdd(pObj, pObj);
}

void RayTestDiscardManager::Remove(const host::Ref<RayTestDiscardRefObj>& pObj) { m_DiscardRefObjMap.erase(pObj); }

void RayTestDiscardManager::Run(KorvaneAdditionalCameraData& pCameraData) {
    using Usage = KorvaneAdditionalCameraData::CameraUsageEnum;
    if (pCameraData.CameraUsage() != Usage::None && pCameraData.CameraUsage() != Usage::Reflection) return;
    const host::Ref<host::gfx::Camera>& camera = pCameraData.GetBelongCamera();
    m_NeedDeleteList.clear();
    // By index: a hook that runs inside a test may register or remove reference objects.
    for (std::size_t i = 0; i < m_DiscardRefObjMap.size(); ++i) {
        // The reference is copied, because the test may change the map and with it the entry. The
        // size is read again on each turn, so the index stays in range.
        const host::Ref<RayTestDiscardRefObj> obj = m_DiscardRefObjMap.entry(i).first;
        if (obj)
            obj->DoUpdate(camera);
        else
            m_NeedDeleteList.push_back(obj);
    }
    // Dead entries are erased only after the walk, so that the clean-up does not shift entries
    // under the index.
    for (const auto& obj : m_NeedDeleteList) m_DiscardRefObjMap.erase(obj);
}

}  // namespace ovix::render
