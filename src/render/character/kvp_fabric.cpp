/*
 * Resets a cloth material to its defaults and registers the fields of the material record and the
 * solver base with the type builder.
 */
#include "render/character/kvp_fabric.h"

#include "base/type_builder.h"

namespace ovix::render {

using Properties = KVPFabric::FabricProperties;

void Properties::Init() {
    // Copying from a fresh record keeps the default values in one place, the member initialisers.
    // A field added to the record is not reset until it is also copied here.
    const Properties defaults;
    m_strName = defaults.m_strName;
    m_fKeepInitialSate = defaults.m_fKeepInitialSate;
    m_fMass = defaults.m_fMass;
    m_fDamp = defaults.m_fDamp;
    m_fMaxExtendLength = defaults.m_fMaxExtendLength;
    m_fHardMaterial = defaults.m_fHardMaterial;
    m_fDrag = defaults.m_fDrag;
    m_fSticky = defaults.m_fSticky;
}

void describe(base::TypeBuilder<Properties::KeepInitialEnum>& type) {
    OVIX_VALUES(type, Properties::KeepInitialEnum, SysCoordinate, ParentCoordinate);
}

void Properties::describe(base::TypeBuilder<Properties>& type) {
    OVIX_FIELDS(type, Properties, m_strName, m_fKeepInitialSate, m_fMass, m_fDamp, m_fCoefficientFriction,
                m_fMaxExtendLength, m_fHardMaterial, m_fDrag, m_fSticky, m_nRunTimeID);
}

void KVPFabric::describe(base::TypeBuilder<KVPFabric>& type) { type.extends<host::Behaviour>(); }

}  // namespace ovix::render
