/*
 * Fades, switches and flashes a light at run time and works out which ray-march steps its volume
 * covers. While playing, each update writes the light's switch from the recorded one and renews
 * the flashing multiplier, which GetLightIntensity then applies when the light is packed. Auto
 * turn-off works from the recorded intensity and switch, so DoRecord or stored values must supply
 * them first. The god-ray methods keep no state: GetGodRayLoopRange refines the sphere range of
 * SphereGodRayLoop, and both turn distances into steps through stepOf.
 */
#include "render/pipeline/kvp_additional_light_data.h"

#include <cmath>

#include "base/number.h"
#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/math/scalar.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline_update.h"

namespace ovix::render {

namespace {

// A spot light's angles span the full cone, so 60 degrees becomes a half angle of 30 degrees,
// about 0.524 radians.
constexpr float halfDegreesToRadians = host::degreesToRadians / 2;

/// Steps grow with the distance to the power 2/3, so near steps are finer.
float stepOf(float distance, float fMaxDis, int nRaytraceCount) {
    // Written as a negated test so that NaN also ends here; a negative base would make the power
    // below NaN.
    if (!(distance > 0)) return 0;
    // Adding 0.5 rounds to the nearest step: distance 12.5 of 100 with 64 steps gives 0.125^(2/3)
    // = 0.25, thus step 16. Distances past fMaxDis give steps above nRaytraceCount.
    return static_cast<float>(
        base::saturate<int>(std::pow(distance / fMaxDis, 0.6667f) * static_cast<float>(nRaytraceCount) + 0.5f));
}

}  // namespace

// The lookup is repeated on each call until a light is found, then the cached one is kept. Without
// a light the result is empty, which callers have to test.
const host::Ref<host::gfx::Light>& KVPAdditionalLightData::GetBelongLight() {
    if (!m_pBelongLight) m_pBelongLight = sceneObject().getComponent<host::gfx::Light>();
    return m_pBelongLight;
}

// Records the switch that RunAutoTurnOff itself writes: called while the light is off for
// distance, it stores false, and the light stays off until OnSwitch(true).
void KVPAdditionalLightData::DoRecord() {
    const host::Ref<host::gfx::Light>& light = GetBelongLight();
    if (!light) return;
    m_RecordIntensity = light->intensity;
    m_RecordEnable = light->enabled();
}

// Needs a light on the object. With auto turn-off, a point or spot light ignores its live
// intensity: recorded 2 at distance 11.5, with the default 10 and 3, gives 2 * (1 - 1.5 / 3) = 1.
// A fade length of 0 never reaches the division, as every distance beyond m_fEffectiveDis then
// takes the zero branch.
float KVPAdditionalLightData::GetLightIntensity(const host::Vec3& eyePos) {
    const host::gfx::Light& light = *GetBelongLight();
    float intensity = light.intensity;
    if (m_bOnAutoTurnOff && light.type != host::gfx::LightType::Directional) {
        const float distance = glm::distance(eyePos, transform().position());
        if (distance <= m_fEffectiveDis)
            intensity = m_RecordIntensity;
        else if (distance > m_fEffectiveDis + m_fAttenuationDis)
            intensity = 0;
        else
            intensity = m_RecordIntensity * (1 - (distance - m_fEffectiveDis) / m_fAttenuationDis);
    }
    return intensity * m_fFlashingValue;
}

void KVPAdditionalLightData::onUpdate() {
    if (host::application().isPlaying) DoUpdate();
}

void KVPAdditionalLightData::DoUpdate() {
    RunAutoTurnOff();
    DoFlashing(host::clock().deltaTime());
}

void KVPAdditionalLightData::RunAutoTurnOff() {
    const host::Ref<host::gfx::Light>& light = GetBelongLight();
    if (!m_bOnAutoTurnOff || !light || light->type == host::gfx::LightType::Directional) return;
    const float reach = m_fEffectiveDis + m_fAttenuationDis;
    const host::Vec3 position = transform().position();
    bool near = false;
    for (const auto& [camera, running] : KorvanePipelineUpdate::RunningCameraDataMap()) {
        const auto& data = running.m_pCameraData;
        // Cameras passed over here and below count as absent: a light near only these goes off.
        if (!data || static_cast<int>(data->CameraUsage()) >= 3) continue;
        const host::Ref<host::gfx::Camera>& view = data->GetBelongCamera();
        if (!view || !view->sceneObject().activeInHierarchy()) continue;
        const host::Vec3 offset = view->transform().position() - position;
        // Comparing squares spares the root. At exactly `reach` the light still counts as near,
        // though its faded intensity is already 0 there.
        if (glm::dot(offset, offset) <= reach * reach) {
            near = true;
            break;
        }
    }
    // Written on every update, so a direct change of the light's switch lasts only until the next
    // one; OnSwitch is the lasting way. With no running camera the light goes off.
    light->setEnabled(near && m_RecordEnable);
}

void KVPAdditionalLightData::DoFlashing(float fTime) {
    // Turning flashing off restores 1 at the next update, so no old multiplier stays in the
    // intensity.
    m_fFlashingValue = m_bOnFlashing ? m_FlashingCurve.evaluate(m_fFlashingSpeed * fTime) : 1;
}

int KVPAdditionalLightData::GodRayStepPos(float fCurrentDis, float fMaxDis, int nRaytraceCount,
                                          const host::Ref<host::gfx::Camera>&) {
    return static_cast<int>(stepOf(fCurrentDis, fMaxDis, nRaytraceCount));
}

host::Vec3 KVPAdditionalLightData::SphereGodRayLoop(const host::gfx::Light& pLight, const host::gfx::Camera& pCamera,
                                                    float fMaxDis, int nRaytraceCount) {
    // Depth is measured along the view direction, not as straight distance, and is negative for a
    // light behind the camera.
    const float depth =
        glm::dot(pLight.transform().position() - pCamera.transform().position(), pCamera.transform().forward());
    const float count = static_cast<float>(nRaytraceCount);
    const float nearSide = depth - pLight.range;
    // A sphere that reaches the camera's plane starts at step 1. With depth 20, range 5, fMaxDis
    // 100 and 64 steps, the range is 18 to 25. A sphere wholly behind the camera gives first 1 and
    // last 0, an empty range.
    const float first = nearSide > 0 ? std::max(1.0f, stepOf(nearSide, fMaxDis, nRaytraceCount)) : 1;
    const float last = std::min(count, stepOf(depth + pLight.range, fMaxDis, nRaytraceCount));
    return {first, last, depth};
}

host::Vec2 KVPAdditionalLightData::GetGodRayLoopRange(const host::gfx::Camera& pCamera, float fMaxDis,
                                                      int nRaytraceCount) {
    const host::gfx::Light& light = *GetBelongLight();
    const float count = static_cast<float>(nRaytraceCount);
    if (light.type == host::gfx::LightType::Point) {
        const host::Vec3 loop = SphereGodRayLoop(light, pCamera, fMaxDis, nRaytraceCount);
        return {loop.x, loop.y};
    }
    // Lights that are neither point nor spot have no bounding sphere here and march the full
    // range.
    if (light.type != host::gfx::LightType::Spot) return {1, count};

    const auto [first, last, depth] = SphereGodRayLoop(light, pCamera, fMaxDis, nRaytraceCount);
    const float e = glm::dot(pCamera.transform().forward(), light.transform().forward());
    const float s = std::sin(light.outerAngle * halfDegreesToRadians);
    const float p = stepOf(depth, fMaxDis, nRaytraceCount);
    const float q = stepOf(depth - s, fMaxDis, nRaytraceCount);
    const float r = stepOf(depth + s, fMaxDis, nRaytraceCount);
    // The weights blend by the cosine `e` between view and light. At 1 the range runs from the
    // light's own depth to the sphere's far side; at -1, in the line below, from the sphere's near
    // side to the light. At 0 both formulas give q to r, so the range doesn't jump between them.
    if (e > 0) return {std::max(1.0f, e * p + (1 - e) * q), std::min(count, e * last + (1 - e) * r)};
    return {std::max(1.0f, (e + 1) * q - e * first), std::min(count, (e + 1) * r - e * p)};
}

void KVPAdditionalLightData::describe(base::TypeBuilder<KVPAdditionalLightData>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, KVPAdditionalLightData, m_bOnAutoTurnOff, m_fEffectiveDis, m_fAttenuationDis, m_bOnFlashing,
                m_FlashingCurve, m_fFlashingSpeed, m_fKeepShadowValueDis, m_fShadowReduceDis, m_bOnGodRay, m_fValue_GR,
                m_fMaxDistance_GR, m_fRaytraceCount_GR, m_fMieScatteringFactor_GR, m_fSideInCrease_GR, m_fInShadows_GR,
                m_fInShadowsReduce_GR, m_fAttenuation_GR, m_fAirTurbidity_GR, m_RecordIntensity, m_RecordEnable);
}

}  // namespace ovix::render
