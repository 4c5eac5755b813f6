#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/math/curve.h"
#include "render/character/kvp_fabric.h"
#include "render/character/kvp_fabric_rigidbody.h"

// What a character's cloth is authored from: data sets of groups, which follow a bone and own chains of elements, of
// collision bodies and of named materials. They sit on the objects of a character's template, so that the elements
// form a hierarchy under their group. The solver reads them when it sets up and when it restarts. Main thread.
namespace ovix::render {

class BoneFabricGroup;

/// A simulated node, with an optional skeleton bone: a simulated element moves its bone, a static one follows it. Main
/// thread.
class BoneFabricElement final : public host::Behaviour {
public:
    enum class ElementType { ElementType_Normal = 0, ElementType_Static = 1, ElementType_Max = 2 };

    ElementType m_nElementType = ElementType::ElementType_Normal;
    host::Ref<BoneFabricGroup> m_pBelongFabricGroup;
    host::Ref<host::Transform> m_pBoneRef;
    /// Neighbours; the solver keeps the first four, and a neighbour of lower depth is the parent.
    std::vector<host::Ref<BoneFabricElement>> m_LinkedElementsList;
    float m_fDeepthPos = -1;  ///< Along the chain.
    float m_fElementRadius = 0.1f;
    host::Vec3 m_StartLocalPos{};
    host::Quat m_StartLocalRote{};

    /// The stand-in bone that the solver made for a static element without one.
    const host::Ref<host::Transform>& BoneRef_Temp() const { return m_pBoneRef_Temp; }
    void setBoneRef_Temp(host::Ref<host::Transform> bone) { m_pBoneRef_Temp = std::move(bone); }
    host::Transform& GetTransform();
    /// The start pose under the element's parent as that stands now.
    host::Vec3 StartWorldPos();
    host::Quat StartWorldRote();

    static void describe(base::TypeBuilder<BoneFabricElement>& type);

private:
    void onFirstFrame() override;

    host::Ref<host::Transform> m_pTransform;
    host::Ref<host::Transform> m_pBoneRef_Temp;
};

/// A chain or sheet of elements that follows one skeleton bone and shares one material. Main thread.
class BoneFabricGroup final : public host::Behaviour {
public:
    host::Ref<host::Transform> m_pBoneRef;
    std::string m_strFabricPropertiesName;
    std::vector<host::Ref<BoneFabricElement>> m_AllFabricElementList;
    /// When it holds elements at first use, it replaces the list above for good.
    std::vector<host::Ref<BoneFabricElement>> m_AllFabricElementList_Addition;
    // For authoring tools only.
    float m_fElementsPhysRadius_Min = 0.01f;
    float m_fElementsPhysRadius_Max = 0.02f;
    host::Curve m_fElementsPhysRadiusChnage{{{0, 0, 0, 0}, {1, 1, 0, 0}}};

    const std::vector<host::Ref<BoneFabricElement>>& RuntimeFabricElementListRef();
    host::Transform& GetTransform();
    /// Moves the group onto its bone; logs an error and stays without one.
    void DoUpdate();

    static void describe(base::TypeBuilder<BoneFabricGroup>& type);

private:
    host::Ref<host::Transform> m_pTransform;
    /// Which list was chosen; a choice rather than a pointer, since the lists are fields that may be reassigned.
    std::optional<bool> m_RuntimeFabricElementListRef;
};

/// The groups, collision bodies and materials that a solver simulates together. Main thread.
class BoneFabricDataSet final : public host::Behaviour {
public:
    std::vector<host::Ref<KVPFabricRigidbody>> m_FabricRigidbodyList;
    std::vector<host::Ref<BoneFabricGroup>> m_AllFabricGroupList;
    std::vector<std::shared_ptr<KVPFabric::FabricProperties>> m_AllFabricProperties;

    static void describe(base::TypeBuilder<BoneFabricDataSet>& type);
};

void describe(base::TypeBuilder<BoneFabricElement::ElementType>& type);

}  // namespace ovix::render
