#include "render/scene/model_dissolve.h"

#include <algorithm>

#include "base/type_builder.h"

namespace ovix::render {
namespace {

constexpr const char* dissolveKeyword = "OnDissolve";

}  // namespace

bool ModelDissolve::CheckShader(const std::string& strShaderName, const host::gfx::Material& pMaterial,
                                const std::string& strKeyword) const {
    return pMaterial.hasKeyword(strKeyword) && isScenePropShader(strShaderName);
}

void ModelDissolve::UpateRendererInList(Renderers RendererArray, bool bAddHideRenderer) {
    UpateRendererInList(m_NeedDissoleModelList, RendererArray, dissolveKeyword, bAddHideRenderer);
}

void ModelDissolve::DoDissolve(float fPrecent) {
    static const host::gfx::PropertyId m_nDissolvePrecentID = "m_fDissolvePrecent";
    const float value = std::clamp(fPrecent, 0.0f, 1.0f);
    forEachBlock(m_NeedDissoleModelList, "缺少溶解渲染器",
                 [&](host::gfx::PropertyBlock& block) { block.setFloat(m_nDissolvePrecentID, value); });
}

bool ActorModelDissolve::CheckShader(const std::string& strShaderName, const host::gfx::Material& pMaterial,
                                     const std::string& strKeyword) const {
    return pMaterial.hasKeyword(strKeyword) && isActorShader(strShaderName);
}

void ModelDissolve::describe(base::TypeBuilder<ModelDissolve>& type) {
    type.extends<MaterialAnimBase>();
    OVIX_FIELDS(type, ModelDissolve, m_fDefaultDiscardValue, m_NeedDissoleModelList);
}

void ActorModelDissolve::describe(base::TypeBuilder<ActorModelDissolve>& type) { type.extends<ModelDissolve>(); }

}  // namespace ovix::render
