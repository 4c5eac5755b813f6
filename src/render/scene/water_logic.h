#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/gfx/renderer.h"
#include "host/gfx/shader_values.h"
#include "host/scene/behaviour.h"
#include "render/pipeline/planar_reflection.h"
#include "render/scene/do_water_wave.h"

namespace ovix::render {

class KorvaneAdditionalCameraData;

/// The behaviour on a water surface. It keeps the ripples that moving objects start on it and passes them to the water
/// shader, asks the pipeline for the screen grab, and, with reflection on, owns a planar reflection of the surface
/// whose textures it binds for each camera. Main thread.
class WaterLogic final : public host::Behaviour {
public:
    /// The local axis that is the reflection plane's normal.
    enum class ReflectionAxis { X = 0, Y = 1, Z = 2, InvX = 3, InvY = 4, InvZ = 5 };

    /// The shader takes one slot fewer than the arrays hold: slot 0 is never written.
    static constexpr int waveSlots = 30;

    float m_fActorMatchWaterSufacePos = 0;  ///< For game code; the water does not read it.
    bool m_bOnReflection = false;
    ReflectionAxis m_nReflectionAxis = ReflectionAxis::Y;
    float m_fReflectionRTSize = 512;  ///< Reflection size at a 1080-pixel short side.
    std::uint32_t m_nFrameSkip = 0;
    std::uint32_t m_nCameraLayerMask = 0;  ///< What the reflection camera draws.
    std::vector<DoWaterWave::RunTimeData> m_RunTimeDataList;
    std::array<host::Vec4, waveSlots> m_DataToShaderList{};   ///< Centre and ring width.
    std::array<host::Vec4, waveSlots> m_Data2ToShaderList{};  ///< Radius, size, rotation, clip.
    host::Ref<host::gfx::Renderer> m_pRenderer;
    std::shared_ptr<PlanarReflection> m_pPlanarReflection;  ///< While reflection is on; shared with the registry.
    std::unique_ptr<host::gfx::PropertyBlock> m_pBlock;     ///< Made on first use.

    void Init();
    void InitPlanarReflection();
    void AddData(const DoWaterWave::RunTimeData& data) { m_RunTimeDataList.push_back(data); }
    void DoUpdate();
    void UpdateReflectionData();
    void SetRendererBlockData();
    /// Called by the reflection registry for each camera that draws the surface.
    void RendererBlockDataCallBack(KorvaneAdditionalCameraData& pCameraData);

    /// The ripples that fit the arrays.
    int WaveCount() const { return static_cast<int>(std::min<std::size_t>(m_RunTimeDataList.size(), waveSlots - 1)); }

    static void describe(base::TypeBuilder<WaterLogic>& type);

private:
    void onFirstFrame() override;
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
    void onDestroy() override;

    void writeWaves();
    /// Gives back the reflection's textures and takes it out of the registry.
    void dropReflection();
};

void describe(base::TypeBuilder<WaterLogic::ReflectionAxis>& type);

}  // namespace ovix::render
