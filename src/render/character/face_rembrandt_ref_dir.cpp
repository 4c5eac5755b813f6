/*
 * Turns the directional lights around a head into one signed number per light slot and hands
 * these, with the head's axes, to the face's material. Lighting set-up files a record per camera
 * and light in a shared map. The camera callback takes the records of the camera being served into
 * the face's own list and writes the block. The next update reads that list to work out new
 * numbers, so the callback sends what the last update left behind.
 */
#include "render/character/face_rembrandt_ref_dir.h"

#include "base/immortal.h"
#include "base/type_builder.h"
#include "render/pipeline/korvane_additional_camera_data.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::Vec3;
using host::gfx::Camera;
using host::gfx::Light;
using Face = FaceRembrandtRefDir;

/// Faces share the records, and so see a light's newest direction.
using Lights = base::OrderedMap<Ref<Light>, std::shared_ptr<Face::LightingData>>;

base::OrderedMap<Ref<Camera>, Lights>& lightsByCamera() {
    static base::Immortal<base::OrderedMap<Ref<Camera>, Lights>> m_pLightingDataMap;
    return *m_pLightingDataMap;
}

struct Uniforms {
    host::gfx::PropertyId forward = "m_RefDir_Forward";
    host::gfx::PropertyId right = "m_RefDir_Right";
    host::gfx::PropertyId up = "m_RefDir_Up";
    host::gfx::PropertyId lighting = "m_RembrandtLightingData";
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

}  // namespace

void Face::AddDataToLightingDataMap(const Ref<Camera>& pCamera, const Ref<Light>& pBelongLight, const Vec3& vecDir,
                                    int nIndex) {
    // The record is overwritten in place, so a face that already holds the pointer sees the new
    // direction without another lookup.
    std::shared_ptr<LightingData>& record = lightsByCamera()[pCamera][pBelongLight];
    if (!record) record = std::make_shared<LightingData>();
    *record = {pBelongLight, vecDir, nIndex};
}

void Face::TidyLightingDataMap() {
    const auto isOff = [](const auto& component, const auto&) {
        return !component || !component->isActiveAndEnabled();
    };
    // Dropping a camera drops its lights with it. Faces hold shared pointers, so a record erased
    // here stays valid for a face that still lists it.
    lightsByCamera().eraseIf(isOff);
    for (auto& [camera, lights] : lightsByCamera()) lights.eraseIf(isOff);
}

void Face::onFirstFrame() {
    m_bDoInit = true;
    m_RembrandtLightingData.fill({1, 0, 0, 0});
}

void Face::DoUpdate() {
    if (!m_pRenderer) m_pRenderer = sceneObject().getComponent<host::gfx::Renderer>();
    if (!m_pRenderer || !m_pRefDir) return;
    RunLighting_NormalModle();
    // The callback is built once and kept, but it is registered again on each update that finds
    // block data for this renderer and material index.
    if (!m_pCallbackFunction) {
        m_pCallbackFunction = [face = Ref<Face>(this)](auto&... arguments) {
            return face ? face->CallbackFunction(arguments...) : nullptr;
        };
    }
    if (MaterialPropertyBlockManager::GetBlockData(m_pRenderer, m_MaerialIndex))
        MaterialPropertyBlockManager::SetBeforeEveryCameraData(this, m_pRenderer, m_pCallbackFunction);
}

void Face::RunLighting_NormalModle() {
    // Slots that no listed light fills keep their last value, which is 1 from the start. A
    // record's index must lie within the `slotCount` slots.
    for (const auto& light : m_CurrentLightingDataList) {
        if (!light->m_pBelongLight) continue;
        const float value =
            attract(darkening(light->m_vecDir), base::at(m_RembrandtLightingData_Magnetic, light->m_nIndex).x);
        // Turns darkening into brightness and keeps the side in the sign: 0.25 gives 0.75, -0.25
        // gives -0.75, and 0, light from straight ahead, gives -1.
        m_RembrandtLightingData[light->m_nIndex].x = (value > 0 ? 1.0f : -1.0f) - value;
    }
}

float Face::darkening(const Vec3& towardsLight) const {
    // Flattening onto the head's horizontal plane leaves the light's height out of the angle.
    const Vec3 level = host::normalized(host::projectOnPlane(towardsLight, m_pRefDir->up()));
    const float angle = host::angle(level, m_pRefDir->forward());
    // With a dark angle of 90 and an exponent of 2, light at 45 degrees gives 0.25. A dark angle
    // of 0 fails the test, so nothing is divided by 0.
    const float amount = angle < m_fToDarkAngle ? std::pow(angle / m_fToDarkAngle, m_fToDarkSpeed) : 1;
    return glm::dot(level, m_pRefDir->right()) > 0 ? -amount : amount;
}

float Face::attract(float value, float& smoothed) {
    if (std::exchange(m_bDoInit, false)) {
        smoothed = FindMagneticTarget(value, m_MagneticAngleList_H);
        return value;
    }
    if (!m_bOnMagnetic_H) return value;
    const float target = FindMagneticTarget(value, m_MagneticAngleList_H);
    const float gap = std::abs(target - smoothed);
    // The step grows with the cube of the gap, and the floor lets it arrive. At speed 5 a gap of
    // 0.2 moves 0.04, and a gap of 0.05 moves 0.0025. The clamp below stops it from passing the
    // target.
    const float step = m_fMagneticSpeed_H * std::max(gap * gap * gap, 0.0005f);
    smoothed = target < smoothed ? std::max(smoothed - step, target) : std::min(smoothed + step, target);
    return smoothed;
}

float Face::FindMagneticTarget(float fInValue, std::span<const float> pMagneticAngleList) {
    // The list holds one side, so values of 0 or less search its mirror image. With 0, 0.5 and 1,
    // an input of 0.7 gives 0.5 and -0.7 gives -0.5. Fewer than two entries leave the input as it
    // is.
    for (std::size_t i = 1; i < pMagneticAngleList.size(); ++i) {
        const float low = fInValue > 0 ? pMagneticAngleList[i - 1] : -pMagneticAngleList[i];
        const float high = fInValue > 0 ? pMagneticAngleList[i] : -pMagneticAngleList[i - 1];
        if (low <= fInValue && fInValue <= high) return fInValue - low <= high - fInValue ? low : high;
    }
    return fInValue;
}

Ref<host::Component> Face::CallbackFunction(KorvaneAdditionalCameraData& pCameraData,
                                            MaterialPropertyBlockManager::BlockData& pBlockData,
                                            host::gfx::Renderer& /*pRenderer*/) {
    const auto& served = m_CanActiveCameraNameList;
    if (!served.empty() && std::ranges::count(served, pCameraData.CameraName()) == 0) return this;
    const Lights* lights = lightsByCamera().find(pCameraData.GetBelongCamera());
    // A camera without records leaves both the list and the block untouched, so the next update
    // goes on with the lights it had.
    if (!lights || !m_pRefDir) return this;

    m_CurrentLightingDataList.clear();
    for (const auto& [light, record] : *lights) m_CurrentLightingDataList.push_back(record);

    const Uniforms& ids = uniforms();
    host::gfx::PropertyBlock& block = pBlockData.m_pBlock;
    block.setVector(ids.forward, m_pRefDir->forward());
    // The shader receives the head's right axis negated, so this vector points to the head's left.
    block.setVector(ids.right, -m_pRefDir->right());
    block.setVector(ids.up, m_pRefDir->up());
    block.setVectors(ids.lighting, m_RembrandtLightingData);
    return this;
}

void Face::describe(base::TypeBuilder<Face>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, Face, m_pRefDir, m_MaerialIndex, m_fToDarkAngle, m_fToDarkSpeed, m_CanActiveCameraNameList,
                m_bOnMagnetic_H, m_fMagneticSpeed_H, m_MagneticAngleList_H, m_fSimulateLighting_H, m_nAutoSegment);
}

}  // namespace ovix::render
