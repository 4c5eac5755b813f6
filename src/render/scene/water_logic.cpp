/*
 * Drives a water surface: each update ages its ripples, packs them into two shader arrays and
 * refreshes the planar reflection if there is one. Without a reflection the update itself hands
 * the property block to the renderer; with one, the block is written in a callback for each
 * camera, because the textures differ by camera. The reflection record is shared with a registry
 * keyed by renderer, so disabling, enabling and destroying must keep the two in step.
 */
#include "render/scene/water_logic.h"

#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/app/log.h"
#include "host/gfx/camera.h"
#include "host/scene/scene_object.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline.h"

namespace ovix::render {
namespace {

using host::gfx::PropertyId;

struct Uniforms {
    PropertyId waveData = "m_WaveOnWaterData";
    PropertyId waveData2 = "m_WaveOnWaterData2";
    PropertyId waveCount = "m_nWaveOnWaterCount";
    PropertyId reflection = "_ReflectionTex";
    PropertyId reflectionDepth = "_ReflectionDepth";
};

// The ids are built on the first call, not during static initialisation, and are then shared by
// all water surfaces.
const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

}  // namespace

void WaterLogic::onFirstFrame() {
    Init();
    InitPlanarReflection();
}

// Puts the record that onDisable took out of the registry back in, without building a new one.
void WaterLogic::onEnable() { InitPlanarReflection(); }

void WaterLogic::onUpdate() {
    if (host::application().isPlaying) DoUpdate();
}

// Only the registry entry goes. The record stays in m_pPlanarReflection so that onEnable can
// register it again.
void WaterLogic::onDisable() {
    if (const auto renderer = sceneObject().getComponent<host::gfx::Renderer>())
        PlanarReflection::RemoveReflectionObj(renderer);
}

void WaterLogic::onDestroy() {
    // Its records would otherwise keep their pool targets on loan for good.
    dropReflection();
    m_pPlanarReflection = nullptr;
}

void WaterLogic::Init() {
    if (!m_pRenderer) m_pRenderer = sceneObject().getComponent<host::gfx::Renderer>();
    // The message says that the object's Renderer could not be obtained. Nothing stops here: the
    // later steps test m_pRenderer and do nothing without it.
    if (!m_pRenderer) host::logError("无法取得" + sceneObject().name() + "的Renderer！！！");
}

void WaterLogic::dropReflection() {
    if (!m_pPlanarReflection) return;
    m_pPlanarReflection->ReleaseAll();
    // The registry is keyed by renderer, so the entry may belong to another record. It is removed
    // only if it is this very one.
    const auto* registered = PlanarReflection::AllReflectionObjsMap().find(m_pPlanarReflection->TargetRenderer);
    if (registered && *registered == m_pPlanarReflection)
        PlanarReflection::RemoveReflectionObj(m_pPlanarReflection->TargetRenderer);
}

// Can be called again at any time to bring the reflection in line with m_bOnReflection: it tears
// the record down when reflection is off, and otherwise creates it once and repeats the camera
// set-up. The layer mask is copied to the camera only here, so a changed mask needs another call.
void WaterLogic::InitPlanarReflection() {
    if (!m_bOnReflection || !m_pRenderer) {
        if (m_pPlanarReflection) {
            dropReflection();
            m_pBlock = nullptr;  // It still names the textures just given back.
        }
        m_pPlanarReflection = nullptr;
        return;
    }
    if (!m_pPlanarReflection) {
        m_pPlanarReflection = std::make_shared<PlanarReflection>();
        m_pPlanarReflection->TargetRenderer = m_pRenderer;
        m_pPlanarReflection->TexNameInShader = uniforms().reflection;
        m_pPlanarReflection->DepthNameInShader = uniforms().reflectionDepth;
        m_pPlanarReflection->MaterialIndex = 0;
        m_pPlanarReflection->m_nFrameSkip = m_nFrameSkip;
    }
    const host::Ref<host::gfx::Camera> camera = sceneObject().getOrAddComponent<host::gfx::Camera>();
    camera->setEnabled(false);
    camera->cullingMask = m_nCameraLayerMask;
    const host::Ref<KorvaneAdditionalCameraData> data = sceneObject().getOrAddComponent<KorvaneAdditionalCameraData>();
    data->setCameraUsage(KorvaneAdditionalCameraData::CameraUsageEnum::Reflection);
    m_pPlanarReflection->ReflectionCameraData = data;
    // The record is shared with the registry and may outlast this behaviour, so the callback tests
    // its handle before using it.
    if (!m_pPlanarReflection->m_pDataToShaderFuc)
        m_pPlanarReflection->m_pDataToShaderFuc =
            [water = host::Ref<WaterLogic>(this)](KorvaneAdditionalCameraData& cameraData) {
                if (water) water->RendererBlockDataCallBack(cameraData);
            };
    PlanarReflection::AddReflectionObj(m_pPlanarReflection);
}

void WaterLogic::DoUpdate() {
    if (!m_pRenderer) return;
    // The flag and the record must agree for either branch to run. After a change of
    // m_bOnReflection, InitPlanarReflection has to be called to make them agree.
    if (m_bOnReflection && m_pPlanarReflection)
        UpdateReflectionData();
    else if (!m_bOnReflection && !m_pPlanarReflection)
        SetRendererBlockData();
    KorvanePipeline::ObjNeedCopyScreen(m_pRenderer);
    if (m_RunTimeDataList.empty()) {
        host::gfx::globals().setInt(uniforms().waveCount, 0);
        return;
    }
    const float dt = host::clock().deltaTime();
    std::size_t index = 0;
    for (std::size_t k = 0; k < m_RunTimeDataList.size();) {
        DoWaterWave::RunTimeData& wave = m_RunTimeDataList[k];
        wave.m_fCurrentTime += dt;
        // Erasing moves the next ripple into position k, so k stays put. The test also removes a
        // ripple with a zero diffusion time before the division below.
        if (wave.m_fCurrentTime >= wave.m_fDiffusionTime) {
            m_RunTimeDataList.erase(m_RunTimeDataList.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        // Only the first ripples fit; the others age all the same.
        if (++index < waveSlots) {
            m_DataToShaderList[index] = host::Vec4(wave.m_Pos, wave.m_fOnWaterWaveWidth);
            // The radius grows in proportion to age: 1 second into a diffusion time of 4, a ripple
            // of size 8 has radius 2.
            m_Data2ToShaderList[index] = host::Vec4(wave.m_fCurrentTime / wave.m_fDiffusionTime * wave.m_fWaveSize,
                                                    wave.m_fWaveSize, wave.m_fWaveRote, wave.m_fWaveClip);
        }
        ++k;
    }
}

// Size, frame skip, position and normal are copied afresh each time, so edits to those fields and
// movement of the surface show at the next update. All of them must be set before the record's own
// DoUpdate.
void WaterLogic::UpdateReflectionData() {
    PlanarReflection& reflection = *m_pPlanarReflection;
    reflection.TargetSize = m_fReflectionRTSize;
    reflection.m_nFrameSkip = m_nFrameSkip;
    reflection.Position = transform().position();
    switch (m_nReflectionAxis) {
        case ReflectionAxis::X: reflection.RefDir = transform().right(); break;
        case ReflectionAxis::Y: reflection.RefDir = transform().up(); break;
        case ReflectionAxis::Z: reflection.RefDir = transform().forward(); break;
        case ReflectionAxis::InvX: reflection.RefDir = -transform().right(); break;
        case ReflectionAxis::InvY: reflection.RefDir = -transform().up(); break;
        case ReflectionAxis::InvZ: reflection.RefDir = -transform().forward(); break;
        default: break;
    }
    reflection.DoUpdate();
}

// Only fills the block; the caller still has to pass it to the renderer. This lets the camera
// callback add its textures first. Slots of expired ripples keep their old values, and the count
// tells how many entries matter.
void WaterLogic::writeWaves() {
    if (!m_pBlock) m_pBlock = std::make_unique<host::gfx::PropertyBlock>();
    m_pBlock->setVectors(uniforms().waveData, m_DataToShaderList);
    m_pBlock->setVectors(uniforms().waveData2, m_Data2ToShaderList);
    m_pBlock->setInt(uniforms().waveCount, WaveCount());
}

void WaterLogic::SetRendererBlockData() {
    writeWaves();
    if (m_pRenderer) m_pRenderer->setBlock(*m_pBlock);
}

void WaterLogic::RendererBlockDataCallBack(KorvaneAdditionalCameraData& pCameraData) {
    writeWaves();
    if (m_pPlanarReflection) {
        const auto* record = m_pPlanarReflection->DataForCameraMap().find(pCameraData.GetBelongCamera());
        // A skipped frame can come before a new camera's first render: bind only what exists.
        if (record && record->m_ColorTexture) m_pBlock->setTexture(uniforms().reflection, record->m_ColorTexture);
        if (record && record->m_DepthTexture) m_pBlock->setTexture(uniforms().reflectionDepth, record->m_DepthTexture);
    }
    if (m_pRenderer) m_pRenderer->setBlock(*m_pBlock);
}

void WaterLogic::describe(base::TypeBuilder<WaterLogic>& type) {
    type.extends<host::Behaviour>();
    // Only the authored settings are listed. Ripples, shader arrays, the record and the block are
    // runtime state and stay out.
    OVIX_FIELDS(type, WaterLogic, m_fActorMatchWaterSufacePos, m_bOnReflection, m_nReflectionAxis, m_fReflectionRTSize,
                m_nFrameSkip, m_nCameraLayerMask, m_pRenderer);
}

void describe(base::TypeBuilder<WaterLogic::ReflectionAxis>& type) {
    OVIX_VALUES(type, WaterLogic::ReflectionAxis, X, Y, Z, InvX, InvY, InvZ);
}

}  // namespace ovix::render
