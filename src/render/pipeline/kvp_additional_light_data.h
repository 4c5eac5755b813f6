#pragma once

#include "host/gfx/camera.h"
#include "host/gfx/light.h"
#include "host/math/curve.h"
#include "host/scene/behaviour.h"
#include "render/pipeline/light_shader_records.h"

namespace ovix::render {

/// The pipeline's extras of the light on its object: fading and switching off by the distance to the nearest camera, a
/// flashing multiplier, god-ray parameters, shadow vanish distances, and the light's place in the current packing. The
/// packing adds one to every light that it packs. Main thread.
class KVPAdditionalLightData final : public host::Behaviour {
public:
    using LightmapDataForShadow = render::LightmapDataForShadow;
    using LightsForGodRayData = render::LightsForGodRayData;

    /// Fades by the eye's distance and switches the light off when no camera is near; not for directional lights.
    bool m_bOnAutoTurnOff = true;
    float m_fEffectiveDis = 10;   ///< Up to which the recorded intensity holds unfaded.
    float m_fAttenuationDis = 3;  ///< Length of the linear fade beyond that.
    bool m_bOnFlashing = false;
    host::Curve m_FlashingCurve = host::Curve::linear(0, 0, 1, 1);
    float m_fFlashingSpeed = 1;  ///< Scale of the curve's input.
    // The directional shadows' vanish data.
    float m_fKeepShadowValueDis = 1000000;
    float m_fShadowReduceDis = 0.2f;
    // God rays; the effect gives them their meaning.
    bool m_bOnGodRay = false;
    float m_fValue_GR = 1;
    float m_fMaxDistance_GR = 1;
    float m_fRaytraceCount_GR = 1;
    float m_fMieScatteringFactor_GR = 1;
    float m_fSideInCrease_GR = 1;
    float m_fInShadows_GR = 1;
    float m_fInShadowsReduce_GR = 1;
    float m_fAttenuation_GR = 1;
    float m_fAirTurbidity_GR = 1;
    /// What auto turn-off uses in place of the light's own intensity and switch.
    float m_RecordIntensity = 1;
    bool m_RecordEnable = false;
    float m_fFlashingValue = 1;  ///< The current flashing multiplier.

    const host::Ref<host::gfx::Light>& GetBelongLight();
    /// Takes the light's current intensity and switch as the recorded ones.
    void DoRecord();
    /// How game code switches a light with auto turn-off on or off.
    void OnSwitch(bool bTurnOn) { m_RecordEnable = bTurnOn; }

    /// The intensity to pack for an eye at `eyePos`, flashing included.
    float GetLightIntensity(const host::Vec3& eyePos);

    /// Once a frame while playing.
    void DoUpdate();
    void RunAutoTurnOff();
    /// `fTime` is the frame's delta time, so the multiplier follows the frame time.
    void DoFlashing(float fTime);

    /// The march step of a distance: 0 for a distance of 0 or less.
    static int GodRayStepPos(float fCurrentDis, float fMaxDis, int nRaytraceCount,
                             const host::Ref<host::gfx::Camera>& pCamera);
    /// First and last march step that the light's sphere covers, and its depth along the camera's view.
    static host::Vec3 SphereGodRayLoop(const host::gfx::Light& pLight, const host::gfx::Camera& pCamera, float fMaxDis,
                                       int nRaytraceCount);
    /// First and last march step that the light's volume covers.
    host::Vec2 GetGodRayLoopRange(const host::gfx::Camera& pCamera, float fMaxDis, int nRaytraceCount);

    LightmapDataForShadow& DataForShadow() { return m_pLightmapDataForShadow; }
    LightsForGodRayData& GodRayData() { return m_pLightsForGodRayData; }

    static void describe(base::TypeBuilder<KVPAdditionalLightData>& type);

private:
    void onUpdate() override;

    host::Ref<host::gfx::Light> m_pBelongLight;
    LightmapDataForShadow m_pLightmapDataForShadow;
    LightsForGodRayData m_pLightsForGodRayData;
};

}  // namespace ovix::render
