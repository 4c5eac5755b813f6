/*
 * Lists the profile's effects for the base class and steps them through that list, comparing each
 * effect's active flag with the one recorded an update earlier.
 */
#include "render/effects/post_process_data.h"

#include "base/type_builder.h"

namespace ovix::render {

PostProcessData::PostProcessData() { SetValueZero(); }

void PostProcessData::InitAllVelmirEffectsList() {
    fillList({&m_pAmbientOcclusionEffects, &m_pDepthFieldEffect, &m_pMotionBlur, &m_pBloomEffect,
              &m_pScreenSpaceReflection, &m_pScreenSpaceGI, &m_pPaletteEffect, &m_pAirDisturbance, &m_pGodRayEffects});
}

void PostProcessData::DoUpdate(float fDeltaTime) {
    for (VelmirEffects* effect : allEffects()) {
        // Begin runs only on the change from inactive to active, and before that update's
        // DoUpdate. The flag is recorded last, so an effect that DoUpdate itself switches off
        // counts as inactive next time.
        if (!effect->IsLastFrameActive() && effect->m_bIsActive) effect->Begin();
        effect->DoUpdate(fDeltaTime);
        effect->setIsLastFrameActive(effect->m_bIsActive);
    }
}

void PostProcessData::OnDestroy() {
    LightingAndFXEffectsData::OnDestroy();
    m_pSceneAverageBrightness.Release();
}

void PostProcess::describe(base::TypeBuilder<PostProcess>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, PostProcess, m_pPostProcessData);
}

}  // namespace ovix::render
