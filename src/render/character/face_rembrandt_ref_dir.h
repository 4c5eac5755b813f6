#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/gfx/camera.h"
#include "host/gfx/light.h"
#include "host/scene/behaviour.h"
#include "render/pipeline/material_property_block_manager.h"

namespace ovix::render {

/// Tells a face's shader, for each directional light, from which side of the head it falls and how far round.
///
/// The value runs from -1 to 1: negative for light from the head's right or from straight ahead, and falling in size
/// from 1 in front to 0 at `m_fToDarkAngle`. Each update works from the lights of the camera that was served last, so
/// the values are a frame late. Main thread.
class FaceRembrandtRefDir final : public host::Behaviour {
public:
    static constexpr int slotCount = 4;

    /// A directional light as one camera's lighting packed it.
    struct LightingData {
        host::Ref<host::gfx::Light> m_pBelongLight;
        host::Vec3 m_vecDir;  ///< Towards the light.
        int m_nIndex = 0;     ///< Its slot; 0 is the main light.
    };

    host::Ref<host::Transform> m_pRefDir;  ///< Follows the head: its forward is the face's front.
    int m_MaerialIndex = 0;
    float m_fToDarkAngle = 90;                           ///< Degrees.
    float m_fToDarkSpeed = 1;                            ///< Exponent of the darkening.
    std::vector<std::string> m_CanActiveCameraNameList;  ///< Empty serves every camera.
    bool m_bOnMagnetic_H = false;                        ///< Draws the darkening towards the nearest preferred value.
    float m_fMagneticSpeed_H = 5;                        ///< Per frame, not per second.
    std::vector<float> m_MagneticAngleList_H;            ///< The preferred values of one side, ascending from 0 to 1.
    // For editing tools.
    float m_fSimulateLighting_H = 0;
    int m_nAutoSegment = 5;
    bool OnEditMagneticH() const { return m_bOnEditMagnetic_H; }
    void setOnEditMagneticH(bool on) { m_bOnEditMagnetic_H = on; }

    /// For the lighting set-up, with each directional light that it packs.
    static void AddDataToLightingDataMap(const host::Ref<host::gfx::Camera>& pCamera,
                                         const host::Ref<host::gfx::Light>& pBelongLight, const host::Vec3& vecDir,
                                         int nIndex);
    /// Once a frame: forgets cameras and lights that are destroyed, disabled or inactive.
    static void TidyLightingDataMap();

    /// The nearer of the two preferred values around `fInValue`, the lower on a tie; the value itself outside them.
    static float FindMagneticTarget(float fInValue, std::span<const float> pMagneticAngleList);

    void DoUpdate();
    void RunLighting() { RunLighting_NormalModle(); }
    void RunLighting_NormalModle();
    host::Ref<host::Component> CallbackFunction(KorvaneAdditionalCameraData& pCameraData,
                                                MaterialPropertyBlockManager::BlockData& pBlockData,
                                                host::gfx::Renderer& pRenderer);

    static void describe(base::TypeBuilder<FaceRembrandtRefDir>& type);

private:
    void onFirstFrame() override;
    void onUpdate() override { DoUpdate(); }

    /// From 0 in front to 1 at the dark angle; negative on the head's right.
    float darkening(const host::Vec3& towardsLight) const;
    float attract(float value, float& smoothed);

    bool m_bOnEditMagnetic_H = false;
    host::Ref<host::gfx::Renderer> m_pRenderer;
    bool m_bDoInit = true;
    // By slot, with the value in x.
    std::array<host::Vec4, slotCount> m_RembrandtLightingData;
    std::array<host::Vec4, slotCount> m_RembrandtLightingData_Magnetic;
    std::vector<std::shared_ptr<const LightingData>> m_CurrentLightingDataList;
    MaterialPropertyBlockManager::CallbackFunction m_pCallbackFunction;
};

}  // namespace ovix::render
