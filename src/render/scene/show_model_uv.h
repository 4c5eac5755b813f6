#pragma once

#include <vector>

#include "host/gfx/renderer.h"
#include "host/scene/behaviour.h"

namespace ovix::render {

/// Holds the settings of an authoring view of a model's texture coordinates; it does nothing by itself. Main thread.
class ShowModelUV final : public host::Behaviour {
public:
    /// Which texture coordinates to show; the names are kept as authored scenes spell them.
    enum class ShowUVID { vu0 = 0, uv1 = 1 };

    host::Ref<host::gfx::MeshFilter> m_pMeshFilter;
    host::Ref<host::gfx::SkinnedRenderer> m_pSkinnedMeshRenderer;
    host::Ref<host::Transform> m_pModelRootNode;
    bool m_bRoteUV = false;
    bool m_bShowShareMeshUV = true;
    ShowUVID m_nShowUVID = ShowUVID::vu0;
    std::vector<host::Ref<host::gfx::MeshFilter>> m_AllMeshFilterList;

    static void describe(base::TypeBuilder<ShowModelUV>& type);
};

void describe(base::TypeBuilder<ShowModelUV::ShowUVID>& type);

}  // namespace ovix::render
