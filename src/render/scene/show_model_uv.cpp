/*
 * Registers the UV view's settings and its set selector with the type builder.
 */
#include "render/scene/show_model_uv.h"

#include "base/type_builder.h"

namespace ovix::render {

void ShowModelUV::describe(base::TypeBuilder<ShowModelUV>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, ShowModelUV, m_pMeshFilter, m_pSkinnedMeshRenderer, m_pModelRootNode, m_bRoteUV,
                m_bShowShareMeshUV, m_nShowUVID, m_AllMeshFilterList);
}

// The first value is spelled vu0, and the enum must match that spelling.
void describe(base::TypeBuilder<ShowModelUV::ShowUVID>& type) { OVIX_VALUES(type, ShowModelUV::ShowUVID, vu0, uv1); }

}  // namespace ovix::render
