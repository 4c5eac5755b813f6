/*
 * Keeps the rest pose of fabric elements and makes a fabric group follow its bone. An element
 * records its local pose on the first frame and later answers where that pose lies under its
 * parent's present transform. A group settles once which element list it uses, and copies the
 * bone's pose when `DoUpdate` is called.
 */
#include "render/character/bone_fabric_data.h"

#include "base/type_builder.h"
#include "host/app/log.h"

namespace ovix::render {

host::Transform& BoneFabricElement::GetTransform() {
    if (!m_pTransform) m_pTransform = &transform();
    return *m_pTransform;
}

host::Vec3 BoneFabricElement::StartWorldPos() {
    const host::Ref<host::Transform> parent = GetTransform().parent();
    // Without a parent, the local position already is the world position.
    return parent ? parent->transformPoint(m_StartLocalPos) : m_StartLocalPos;
}

host::Quat BoneFabricElement::StartWorldRote() {
    const host::Ref<host::Transform> parent = GetTransform().parent();
    return parent ? parent->rotation() * m_StartLocalRote : m_StartLocalRote;
}

void BoneFabricElement::onFirstFrame() {
    // Overwrites values loaded into these described fields; until then the rest pose answers come
    // from those.
    m_StartLocalPos = GetTransform().localPosition();
    m_StartLocalRote = GetTransform().localRotation();
}

const std::vector<host::Ref<BoneFabricElement>>& BoneFabricGroup::RuntimeFabricElementListRef() {
    // Decided on the first call and then kept: filling `m_AllFabricElementList_Addition`
    // afterwards does not switch lists.
    if (!m_RuntimeFabricElementListRef) m_RuntimeFabricElementListRef = !m_AllFabricElementList_Addition.empty();
    return *m_RuntimeFabricElementListRef ? m_AllFabricElementList_Addition : m_AllFabricElementList;
}

host::Transform& BoneFabricGroup::GetTransform() {
    if (!m_pTransform) m_pTransform = &transform();
    return *m_pTransform;
}

void BoneFabricGroup::DoUpdate() {
    // Without a bone the group stays where it is, and each call logs the error again.
    if (!m_pBoneRef) {
        host::logError("没有对应的骨骼节点！！！", this);
        return;
    }
    GetTransform().setPosition(m_pBoneRef->position());
    GetTransform().setRotation(m_pBoneRef->rotation());
}

void describe(base::TypeBuilder<BoneFabricElement::ElementType>& type) {
    OVIX_VALUES(type, BoneFabricElement::ElementType, ElementType_Normal, ElementType_Static, ElementType_Max);
}

void BoneFabricElement::describe(base::TypeBuilder<BoneFabricElement>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, BoneFabricElement, m_nElementType, m_pBelongFabricGroup, m_pBoneRef, m_LinkedElementsList,
                m_fDeepthPos, m_fElementRadius, m_StartLocalPos, m_StartLocalRote);
}

void BoneFabricGroup::describe(base::TypeBuilder<BoneFabricGroup>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, BoneFabricGroup, m_pBoneRef, m_strFabricPropertiesName, m_AllFabricElementList,
                m_AllFabricElementList_Addition, m_fElementsPhysRadius_Min, m_fElementsPhysRadius_Max,
                m_fElementsPhysRadiusChnage);
}

void BoneFabricDataSet::describe(base::TypeBuilder<BoneFabricDataSet>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, BoneFabricDataSet, m_FabricRigidbodyList, m_AllFabricGroupList, m_AllFabricProperties);
}

}  // namespace ovix::render
