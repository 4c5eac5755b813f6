#pragma once

#include <vector>

#include "render/pipeline/render_extra_objects.h"

namespace ovix::render {

/// Puts its renderers into the extended depth and normals pass, through hidden copies that draw with the pass's own
/// shader. Main thread.
class ExtendDepthAndNormalObj final : public RenderExtraObjects {
public:
    class DepthAndNormalData final : public ExtraObjData {
    public:
        float m_fSSAOValue = 0.01f;  ///< The renderer's normal length in the pass.
        float SSAOValue() const { return m_fSSAOValue; }

        void BeginRender(bool bCopy) override;
        /// Takes the normal length that the source's material authors, else 0.01.
        void CheckSSAOValue();

        static void describe(base::TypeBuilder<DepthAndNormalData>& type);

    private:
        void onCopyMade() override { CheckSSAOValue(); }
    };

    float m_fOnlyEffectBoundary = 0;
    std::vector<DepthAndNormalData> m_DepthAndNormalDataList;

    void AddDataToList(std::span<const host::Ref<host::gfx::Renderer>> RendererArray) override;
    void BeginRender() override;
    void EndRender() override;

    static void describe(base::TypeBuilder<ExtendDepthAndNormalObj>& type);

private:
    void onEnable() override;
    void onDisable() override;
};

/// The components in the extended depth and normals pass.
struct ExtendDepthAndNormalsPass {
    static constexpr float farClipPlane = 20;
};
using ExtendDepthAndNormalsManager = ExtraObjectsManager<ExtendDepthAndNormalsPass>;

}  // namespace ovix::render
