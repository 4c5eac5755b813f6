#pragma once

#include <vector>

#include "render/pipeline/render_extra_objects.h"

namespace ovix::render {

/// Puts its face renderers into the face extra-shadow pass, through hidden copies that draw with the pass's own
/// shader, oriented by the head's reference transform. Main thread.
class FaceRembrandtExtraShadowObj final : public RenderExtraObjects {
public:
    class FaceRembrandtExtraData final : public ExtraObjData {
    public:
        void BeginRender(bool bCopy) override;

        static void describe(base::TypeBuilder<FaceRembrandtExtraData>& type);
    };

    float m_fOffsetRange = 0.01f;
    /// The head: the copies' "m_RefDir_Up" and "m_RefDir_Right" follow it, and keep their values while it is missing.
    host::Ref<host::Transform> m_pRefDir;
    std::vector<FaceRembrandtExtraData> m_FaceRembrandtExtraDataList;

    void AddDataToList(std::span<const host::Ref<host::gfx::Renderer>> RendererArray) override;
    void BeginRender() override;
    void EndRender() override;

    static void describe(base::TypeBuilder<FaceRembrandtExtraShadowObj>& type);

private:
    void onEnable() override;
    void onDisable() override;
};

/// The components in the face extra-shadow pass.
struct FaceRembrandtExtraShadowPass {
    static constexpr float farClipPlane = 10;
};
using FaceRembrandtExtraShadowManager = ExtraObjectsManager<FaceRembrandtExtraShadowPass>;

}  // namespace ovix::render
