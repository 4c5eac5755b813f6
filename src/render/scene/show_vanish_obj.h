#pragma once

#include "host/gfx/particle_system.h"
#include "render/scene/material_anim_base.h"

namespace ovix::render {

/// Shows an effect's renderers, holds them and fades them out, through the "m_fShowVanishObjValue" of their slots'
/// blocks. Its renderers are hidden while it rests. Game code and the post waves start it. Main thread.
class ShowVanishObj final : public MaterialAnimBase {
public:
    enum class StateEnum { Stop = 0, Showing = 1, Keep = 2, Vanish = 3 };

    std::vector<MaterialAnimBaseData> m_TargetRendererList;
    float m_fShowingTime = 0.1f;                             ///< Seconds of fading in.
    float m_fKeepTime = 1;                                   ///< Seconds fully shown.
    float m_fVanishTime = 3;                                 ///< Seconds of fading out.
    host::Ref<host::gfx::ParticleSystem> m_pParticleSystem;  ///< Played when the object is shown.

    StateEnum State() const { return m_nState; }

    /// Starts the cycle again from nothing, whatever the state.
    void ShowObj();
    bool CheckShader(const std::string& strShaderName, const host::gfx::Material& pMaterial,
                     const std::string& strKeyword) const override;
    using MaterialAnimBase::UpateRendererInList;
    void UpateRendererInList(Renderers RendererArray, bool bAddHideRenderer) override;
    /// Only the collected renderers that still exist.
    void ShowOrHideRenderer(bool bShow);
    void DoUpdate(float dt);

    static void describe(base::TypeBuilder<ShowVanishObj>& type);

private:
    void onFirstFrame() override { ShowOrHideRenderer(false); }
    void onUpdate() override;

    StateEnum m_nState = StateEnum::Stop;
    float m_fTime = 0;  ///< In the current state.
};

void describe(base::TypeBuilder<ShowVanishObj::StateEnum>& type);

}  // namespace ovix::render
