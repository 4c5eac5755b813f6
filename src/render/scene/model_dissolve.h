#pragma once

#include "render/scene/material_anim_base.h"

namespace ovix::render {

/// Sets how far the selected slots of an object have dissolved. The value stays in the blocks, which the block
/// manager applies every frame; nothing runs per camera. Main thread.
class ModelDissolve : public MaterialAnimBase {
public:
    float m_fDefaultDiscardValue = 0;  ///< Set whenever the component is enabled.
    std::vector<MaterialAnimBaseData> m_NeedDissoleModelList;

    bool CheckShader(const std::string& strShaderName, const host::gfx::Material& pMaterial,
                     const std::string& strKeyword) const override;
    using MaterialAnimBase::UpateRendererInList;
    void UpateRendererInList(Renderers RendererArray, bool bAddHideRenderer) override;

    /// From 0 to 1; other values are clamped.
    virtual void DoDissolve(float fPrecent);

    static void describe(base::TypeBuilder<ModelDissolve>& type);

protected:
    void onEnable() override { DoDissolve(m_fDefaultDiscardValue); }
};

/// The dissolve for characters: their shaders, the same keyword.
class ActorModelDissolve final : public ModelDissolve {
public:
    bool CheckShader(const std::string& strShaderName, const host::gfx::Material& pMaterial,
                     const std::string& strKeyword) const override;

    static void describe(base::TypeBuilder<ActorModelDissolve>& type);
};

}  // namespace ovix::render
