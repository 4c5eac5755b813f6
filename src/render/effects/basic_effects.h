#pragma once

#include "host/scene/behaviour.h"
#include "render/effects/lighting_and_fx_effects_data.h"

// The basic effects draw nothing: they publish global values that the scene's and characters' shaders read.
namespace ovix::render {

/// Distance fog with colour and darkening.
class AerialPerspective final : public ScreenEffect<AerialPerspective> {
public:
    /// The stored parameters, by name.
    static void describe(base::TypeBuilder<AerialPerspective>& type);

    AerialPerspective() : ScreenEffect(EffectType::Default) {}

    void SendDataToShader() override;

    float m_fDistance = 30;  ///< World units.
    float m_fBeginDepth = 2;
    float m_fBlackIntensity = 0;
    host::Color m_Color{1, 1, 1, 1};

    static constexpr auto fields() {
        return std::tuple{&AerialPerspective::m_fDistance, &AerialPerspective::m_fBeginDepth,
                          &AerialPerspective::m_fBlackIntensity, &AerialPerspective::m_Color};
    }
    static void setZeroStrength(AerialPerspective& zero) { zero.m_fBeginDepth = 1000000; }
};

/// The colours of real-time shadows, of back-lit sides and of the line between lit and dark. Always active: its flag is
/// neither copied nor blended.
class ShadowColorEffect final : public ScreenEffect<ShadowColorEffect> {
public:
    /// The stored parameters, by name.
    static void describe(base::TypeBuilder<ShadowColorEffect>& type);

    ShadowColorEffect() : ScreenEffect(EffectType::Default) { m_bIsActive = true; }

    void SendDataToShader() override;

    host::Color m_RealTimeShadowColor{0, 0, 0, 1};
    host::Color m_BackLightingAddColor{0, 0, 0, 1};
    host::Color m_LightAndDarkLineColor{0, 0, 0, 0};

    static constexpr bool carriesActiveFlag = false;
    static constexpr auto fields() {
        return std::tuple{&ShadowColorEffect::m_RealTimeShadowColor, &ShadowColorEffect::m_BackLightingAddColor,
                          &ShadowColorEffect::m_LightAndDarkLineColor};
    }
};

/// The basic-effects profile: shadow colour, then aerial perspective. A new one starts at its zero values. Main thread.
class BasicEffectsData final : public LightingAndFXEffectsData {
public:
    /// The stored parameters, by name.
    static void describe(base::TypeBuilder<BasicEffectsData>& type);

    BasicEffectsData();

    void InitAllVelmirEffectsList() override;

    ShadowColorEffect m_pShadowColorEffect;
    AerialPerspective m_pAerialPerspective;
};

/// A named basic-effects profile on a scene object; the name is its object's. Main thread.
class BasicEffects final : public host::Behaviour {
public:
    std::shared_ptr<BasicEffectsData> m_pBasicEffectsData = std::make_shared<BasicEffectsData>();

    /// The shared start and end copies of every basic-effects blend.
    static BasicEffectsData& LerpStart() {
        static BasicEffectsData m_pBasicEffects_LerpStart;
        return m_pBasicEffects_LerpStart;
    }
    static BasicEffectsData& LerpTarget() {
        static BasicEffectsData m_pBasicEffects_LerpTarget;
        return m_pBasicEffects_LerpTarget;
    }

    static void describe(base::TypeBuilder<BasicEffects>& type);
};

}  // namespace ovix::render
