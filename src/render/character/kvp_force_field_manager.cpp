/*
 * Keeps a list of the managers that exist, picks one of them as the current manager, and answers
 * which force field applies at a point. The first successful lookup remembers its manager, and
 * later lookups return it for as long as its reference holds. Separately, a manager makes a
 * one-record buffer on its first frame, then fills it with the default field at each update and
 * binds it for all shaders.
 */
#include "render/character/kvp_force_field_manager.h"

#include "base/immortal.h"
#include "base/type_builder.h"
#include "host/app/log.h"
#include "host/gfx/shader_values.h"

namespace ovix::render {
namespace {

using host::Ref;
using Manager = KVPForceFieldManager;

/// Every solver asks for the manager every frame, also while the scene has none, so managers are listed as they come
/// and go instead of being searched for.
std::vector<Ref<Manager>>& managers() {
    static base::Immortal<std::vector<Ref<Manager>>> all;
    return *all;
}

Ref<Manager>& remembered() {
    static base::Immortal<Ref<Manager>> m_pInstance;
    return *m_pInstance;
}

}  // namespace

Ref<Manager> Manager::Instance() {
    Ref<Manager>& instance = remembered();
    if (instance) return instance;
    // Destroyed managers do not remove themselves; their references turn null and are dropped
    // here, so the loop below can dereference every entry.
    std::erase_if(managers(), [](const Ref<Manager>& manager) { return !manager; });
    // Creation order decides between several usable managers. These checks run only while
    // choosing, not for a manager already remembered.
    for (const Ref<Manager>& manager : managers()) {
        const host::SceneObject& object = manager->sceneObject();
        if (object.activeInHierarchy() && !object.isHidden() && !object.isTemplate()) return instance = manager;
    }
    return nullptr;
}

Ref<ForceField> Manager::GetForceFieldByPos(const host::Vec3& position) {
    const Ref<Manager> manager = Instance();
    if (!manager) return nullptr;
    for (const Ref<ForceField>& field : manager->m_ForceFieldList)
        if (field && field->Contains(position)) return field;
    return manager->m_pDefaultForceField;
}

void Manager::onCreate() { managers().push_back(this); }

void Manager::onFirstFrame() {
    m_pComputeBuffer = host::makeAsset<host::gfx::ComputeBuffer>(1, ForceField::GetGPUDataStride());
}

void Manager::onUpdate() {
    if (!m_pDefaultForceField) {
        host::logError("不存在默认力场！！！", this);
        return;
    }
    // Also keeps updates that come before `onFirstFrame` from using a missing buffer.
    if (!m_pComputeBuffer) return;
    m_ForceFieldDataToGPU[0] = m_pDefaultForceField->DataToGPU();
    m_pComputeBuffer->upload(m_ForceFieldDataToGPU);
    host::gfx::globals().setBuffer("m_ForceFieldData", m_pComputeBuffer);
}

void Manager::onDestroy() {
    if (m_pComputeBuffer) m_pComputeBuffer->release();
}

void Manager::describe(base::TypeBuilder<Manager>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, Manager, m_pDefaultForceField, m_ForceFieldList);
}

}  // namespace ovix::render
