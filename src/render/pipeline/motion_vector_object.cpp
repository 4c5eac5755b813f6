/*
 * Finds out which renderers moved between two updates and flags just those while a motion-vector
 * pass draws. An enabled component enters the list of new objects, and the frame update later
 * moves it to the established list; each list has its own begin and end calls. Those calls rely on
 * the moved flags of the latest update, and each update compares the present pose with the one
 * recorded by the update before.
 */
#include "render/pipeline/motion_vector_object.h"

#include "base/type_builder.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline_update.h"

namespace ovix::render {

namespace {

ExtraPassRegistry<MotionVectorObject>& established() {
    static ExtraPassRegistry<MotionVectorObject> objects;
    return objects;
}

// An object is in one of the two registries at most, except for the moment of its promotion.
ExtraPassRegistry<MotionVectorObject>& newlyAdded() {
    static ExtraPassRegistry<MotionVectorObject> objects;
    return objects;
}

/// Scratch of `DoUpdate`.
std::vector<host::Ref<MotionVectorObject>>& m_NewAddTempList() {
    static std::vector<host::Ref<MotionVectorObject>> objects;
    return objects;
}

}  // namespace

void MotionVectorObject::MotionData::SetData() {
    UpdateData();
    RecordRenderingLayerMask();
}

void MotionVectorObject::MotionData::UpdateData() {
    if (!m_pRenderer) return;
    const host::Transform& pose = m_pRenderer->transform();
    m_LastPos = pose.position();
    m_LastRote = pose.rotation();
    m_LastScale = pose.localScale();
}

void MotionVectorObject::MotionData::CheckIfMoved() {
    if (!m_pRenderer) return;
    const host::gfx::Renderer& renderer = *m_pRenderer;
    const host::SceneObject& object = renderer.sceneObject();
    if (!renderer.enabled() || !object.activeSelf() || !object.activeInHierarchy()) {
        m_bIsMoved = false;
        return;
    }
    // A skinned mesh can deform while its transform stands still, so comparing poses would miss
    // its motion.
    if (dynamic_cast<const host::gfx::SkinnedRenderer*>(&renderer)) {
        m_bIsMoved = true;
        return;
    }
    const host::Transform& pose = renderer.transform();
    m_bIsMoved = !host::same(pose.position(), m_LastPos) || !host::same(pose.rotation(), m_LastRote) ||
                 !host::same(pose.localScale(), m_LastScale);
}

// Replaces the list. Each pose is recorded at once, so that the first update compares with a real
// pose and not with the defaults.
void MotionVectorObject::AddDataToList(std::span<const host::Ref<host::gfx::Renderer>> RendererArray) {
    m_RendererMotionList.clear();
    for (const host::Ref<host::gfx::Renderer>& renderer : RendererArray) {
        if (!CheckRender(renderer)) continue;
        MotionData& record = m_RendererMotionList.emplace_back();
        record.m_pRenderer = renderer;
        record.SetData();
    }
}

void MotionVectorObject::BeginRender() {
    for (MotionData& record : m_RendererMotionList)
        if (record.m_bIsMoved) record.BeginRender(false);
}

// Picks its renderers by the same flag as `BeginRender`, so no update may run between the two, or
// a renderer could be begun and never ended.
void MotionVectorObject::EndRender() {
    for (MotionData& record : m_RendererMotionList)
        if (record.m_bIsMoved) record.EndRender(false);
}

void MotionVectorObject::UpdateData() {
    for (MotionData& record : m_RendererMotionList) {
        // The check must come before the new pose is recorded, or the pose would be compared with
        // itself. A renderer that goes from x = 1 to x = 3 counts as moved in this update, and no
        // longer in the next if it stays at 3.
        record.CheckIfMoved();
        record.UpdateData();
    }
}

void MotionVectorObject::InitData() {
    for (MotionData& record : m_RendererMotionList) record.SetData();
}

void MotionVectorObject::onEnable() {
    // The recorded poses may date from before the object was disabled. Without this, the whole way
    // covered since then would count as motion in the first update.
    InitData();
    MotionVectorObjsManager::AddObj(*this);
}

void MotionVectorObject::onDisable() { MotionVectorObjsManager::RemoveObj(*this); }

void MotionVectorObject::MotionData::describe(base::TypeBuilder<MotionData>& type) {
    OVIX_FIELDS(type, MotionData, m_pRenderer, m_nRenderingLayerMask, m_LastPos, m_LastRote, m_LastScale);
}

void MotionVectorObject::describe(base::TypeBuilder<MotionVectorObject>& type) {
    type.extends<RenderExtraObjects>();
    OVIX_FIELDS(type, MotionVectorObject, m_bClip, m_RendererMotionList);
}

void MotionVectorObjsManager::AddObj(MotionVectorObject& obj) {
    const host::Ref<MotionVectorObject> key = &obj;
    // Adding an object twice changes nothing, so its countdown does not start again.
    if (established().map.contains(key) || newlyAdded().map.contains(key)) return;
    newlyAdded().map.add(key, key);
    obj.m_nEnableFrameCount = 2;
    for (const auto& [camera, running] : KorvanePipelineUpdate::RunningCameraDataMap())
        if (running.m_pCameraData) running.m_pCameraData->setHasNewMotionObj(true);
}

void MotionVectorObjsManager::RemoveObj(MotionVectorObject& obj) {
    established().map.erase(&obj);
    newlyAdded().map.erase(&obj);
}

void MotionVectorObjsManager::DoUpdate() {
    std::vector<host::Ref<MotionVectorObject>>& promoted = m_NewAddTempList();
    promoted.clear();
    // Promotion waits until both lists are updated. An object promoted earlier could be updated
    // twice in one frame, and the second time would clear its moved flag.
    established().forEach([](MotionVectorObject& obj) { obj.UpdateData(); });
    newlyAdded().forEach([&promoted](MotionVectorObject& obj) {
        obj.UpdateData();
        // The countdown stands still while the flag is set and goes on from there once it is
        // cleared.
        if (obj.m_bClip) return;
        // Counts down from 2: the first update finds 2 and leaves 1, the second finds 1 and
        // promotes.
        if (obj.m_nEnableFrameCount-- <= 1) promoted.emplace_back(&obj);
    });
    // Done after the walk, because an erase inside it would change the map that is being walked.
    for (const host::Ref<MotionVectorObject>& obj : promoted) {
        established().map.tryAdd(obj, obj);
        newlyAdded().map.erase(obj);
    }
}

void MotionVectorObjsManager::BeginRender() {
    established().forEach([](MotionVectorObject& obj) { obj.BeginRender(); });
}
void MotionVectorObjsManager::EndRender() {
    established().forEach([](MotionVectorObject& obj) { obj.EndRender(); });
}
void MotionVectorObjsManager::BeginRender_NewAdd() {
    newlyAdded().forEach([](MotionVectorObject& obj) { obj.BeginRender(); });
}
void MotionVectorObjsManager::EndRender_NewAdd() {
    newlyAdded().forEach([](MotionVectorObject& obj) { obj.EndRender(); });
}

MotionVectorObjsManager::ObjectMap& MotionVectorObjsManager::m_ExtraObjectsMap() { return established().map; }
MotionVectorObjsManager::ObjectMap& MotionVectorObjsManager::m_NewAddObjectsMap() { return newlyAdded().map; }

}  // namespace ovix::render
