#pragma once

#include <string>

#include "host/scene/behaviour.h"

namespace ovix::render {

/// The base of the cloth solvers, and the home of the material record that their data sets carry. Main thread.
class KVPFabric : public host::Behaviour {
public:
    /// A named cloth material. What each value does inside the simulation is up to the solver's kernels.
    struct FabricProperties {
        enum class KeepInitialEnum { SysCoordinate = 0, ParentCoordinate = 1 };

        std::string m_strName = "New Soft Body Data";
        float m_fKeepInitialSate = 0;
        float m_fMass = 0.1f;
        float m_fDamp = 0.04f;
        float m_fCoefficientFriction = 0;
        float m_fMaxExtendLength = 0;
        float m_fHardMaterial = 0.3f;
        float m_fDrag = 80;
        float m_fSticky = 0;
        int m_nRunTimeID = 0;  ///< Given by the solver when it sets up.

        /// Back to the defaults; friction and the run-time id keep their values.
        void Init();
        int RunTimeID() const { return m_nRunTimeID; }
        void setRunTimeID(int id) { m_nRunTimeID = id; }

        static void describe(base::TypeBuilder<FabricProperties>& type);
    };

    static void describe(base::TypeBuilder<KVPFabric>& type);
};

void describe(base::TypeBuilder<KVPFabric::FabricProperties::KeepInitialEnum>& type);

}  // namespace ovix::render
