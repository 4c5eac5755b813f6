#pragma once

#include "host/scene/behaviour.h"
#include "render/effects/air_disturbance_effect.h"
#include "render/effects/ambient_occlusion_effects.h"
#include "render/effects/bloom_effect.h"
#include "render/effects/depth_field_effect.h"
#include "render/effects/god_ray_effects.h"
#include "render/effects/lighting_and_fx_effects_data.h"
#include "render/effects/motion_blur.h"
#include "render/effects/palette_effect.h"
#include "render/effects/scene_average_brightness.h"
#include "render/effects/screen_space_gi.h"
#include "render/effects/screen_space_reflection.h"

namespace ovix::render {

/// The post profile: the nine effects that profiles carry. The list order, which pairs copies and blends, is not the
/// chain's order. A new one starts with every effect inactive at its zero values. Main thread.
class PostProcessData final : public LightingAndFXEffectsData {
public:
    /// The stored parameters, by name.
    static void describe(base::TypeBuilder<PostProcessData>& type);

    PostProcessData();

    void InitAllVelmirEffectsList() override;
    /// For the running profile, once per manager update: effects turning active begin, and every effect updates.
    void DoUpdate(float fDeltaTime);
    /// Gives every effect's targets back, and the brightness measurer's.
    void OnDestroy();

    AmbientOcclusionEffects m_pAmbientOcclusionEffects;
    DepthFieldEffect m_pDepthFieldEffect;
    MotionBlur m_pMotionBlur;
    BloomEffect m_pBloomEffect;
    ScreenSpaceReflection m_pScreenSpaceReflection;
    ScreenSpaceGI m_pScreenSpaceGI;
    PaletteEffect m_pPaletteEffect;
    AirDisturbanceEffect m_pAirDisturbance;
    GodRayEffects m_pGodRayEffects;
    SceneAverageBrightness m_pSceneAverageBrightness;  ///< Not an effect, and not in the list.
};

/// A named post profile on a scene object; the name is its object's. Main thread.
class PostProcess final : public host::Behaviour {
public:
    std::shared_ptr<PostProcessData> m_pPostProcessData = std::make_shared<PostProcessData>();

    /// The shared start and end copies of every post blend.
    static PostProcessData& LerpStart() {
        static PostProcessData m_pPostProcess_LerpStart;
        return m_pPostProcess_LerpStart;
    }
    static PostProcessData& LerpTarget() {
        static PostProcessData m_pPostProcess_LerpTarget;
        return m_pPostProcess_LerpTarget;
    }

    static void describe(base::TypeBuilder<PostProcess>& type);
};

}  // namespace ovix::render
