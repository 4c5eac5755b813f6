#include "render/scene/model_discard.h"

#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/scene/scene_object.h"
#include "render/pipeline/korvane_additional_camera_data.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::gfx::Camera;
using host::gfx::PropertyBlock;
using host::gfx::PropertyId;
using BlockData = MaterialPropertyBlockManager::BlockData;

struct Uniforms {
    PropertyId m_nDataFromScriptID = "m_KVPPixelDiscard_DataFromScript";
    PropertyId m_nDiscardDepthID = "m_KVPPixelDiscard_fInputDepth";
    PropertyId m_nMinDistanceID = "m_KVPPixelDiscard_fMinDistance";
    PropertyId m_nThinknessID = "m_KVPPixelDiscard_fThinkness";
    PropertyId m_nOnUnifiedDiscardID = "m_KVPPixelDiscard_bOnUnifiedDiscard";
    PropertyId m_nInAlphaID = "m_KVPPixelDiscard_fInAlpha";
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

constexpr const char* discardKeyword = "OnCameraCloseRangeDiscard";
constexpr float farDepth = 10000;

void resetToOpaque(PropertyBlock& block) {
    block.setFloat(uniforms().m_nInAlphaID, 1);
    block.setFloat(uniforms().m_nOnUnifiedDiscardID, 0);
}

}  // namespace

bool ModelDiscard::CheckShader(const std::string& strShaderName, const host::gfx::Material& pMaterial,
                               const std::string& strKeyword) const {
    return pMaterial.hasKeyword(strKeyword) && isScenePropShader(strShaderName);
}

void ModelDiscard::UpateRendererInList(Renderers RendererArray, bool bAddHideRenderer) {
    UpateRendererInList(m_NeedDiscardModelList, RendererArray, discardKeyword, bAddHideRenderer);
}

void ModelDiscard::DoDiscard() {
    for (const MaterialAnimBaseData& record : m_NeedDiscardModelList) {
        if (!record.m_pRenderer) {
            host::logError(name() + "缺少消隐渲染器", this);
            continue;
        }
        for (const int slot : record.m_MaterialList)
            if (const auto block = MaterialPropertyBlockManager::GetBlockData(record.m_pRenderer, slot))
                block->m_pBlock.setFloat(uniforms().m_nDiscardDepthID, 50);
        if (!m_pCallbackFunction) {
            m_pCallbackFunction = [self = Ref<ModelDiscard>(this)](auto&... arguments) -> Ref<host::Component> {
                return self ? self->CallbackFunction(arguments...) : nullptr;
            };
        }
        MaterialPropertyBlockManager::SetBeforeEveryCameraData(this, record.m_pRenderer, m_pCallbackFunction);
    }
}

bool ModelDiscard::GetDistance(const Camera& pCamera, float& fDistance) const {
    host::Vec3 sum(0);
    int count = 0;
    for (const MaterialAnimBaseData& record : m_NeedDiscardModelList) {
        if (!record.m_pRenderer || !record.m_pRenderer->isVisible()) continue;
        sum += record.m_pRenderer->bounds().center;
        ++count;
    }
    if (count == 0) {
        fDistance = farDepth;
        return false;
    }
    fDistance = glm::distance(pCamera.transform().position(), sum / static_cast<float>(count));
    return true;
}

Ref<host::Component> ModelDiscard::CallbackFunction(KorvaneAdditionalCameraData& pCameraData, BlockData& pBlockData,
                                                    host::gfx::Renderer& pRenderer) {
    m_fInAlpha_Current = m_fInAlpha;
    return SetDataToShader(pCameraData.GetBelongCamera(), pBlockData, pRenderer);
}

Ref<host::Component> ModelDiscard::SetDataToShader(const Ref<Camera>& pCamera, BlockData& pBlockData,
                                                   host::gfx::Renderer& pRenderer) {
    const Uniforms& ids = uniforms();
    PropertyBlock& block = pBlockData.m_pBlock;
    block.setFloat(ids.m_nDataFromScriptID, 1);
    if (!enabled()) {
        // Leaving ends the calls for this renderer's later blocks too, so they are reset now. Only the blocks that
        // exist: the manager is walking them.
        if (const auto blocks = MaterialPropertyBlockManager::findBlocks(&pRenderer))
            for (const auto& [slot, other] : blocks->m_BlockDataMap) resetToOpaque(other->m_pBlock);
        resetToOpaque(block);
        return nullptr;
    }
    if (m_bAlphaOnly) {
        block.setFloat(ids.m_nDiscardDepthID, farDepth);
        block.setFloat(ids.m_nOnUnifiedDiscardID, 1);
        block.setFloat(ids.m_nInAlphaID, m_fInAlpha_Current);
    } else if (m_bOnUnifiedDiscard) {
        float distance = farDepth;
        if (pCamera && GetDistance(*pCamera, distance)) {
            block.setFloat(ids.m_nDiscardDepthID, distance);
            block.setFloat(ids.m_nMinDistanceID, m_fMinDistance);
            block.setFloat(ids.m_nThinknessID, m_fThinkness);
            block.setFloat(ids.m_nOnUnifiedDiscardID, 1);
            block.setFloat(ids.m_nInAlphaID, m_fInAlpha_Current);
        }
    } else {
        block.setFloat(ids.m_nInAlphaID, m_fInAlpha_Current);
        block.setFloat(ids.m_nOnUnifiedDiscardID, 0);
    }
    return this;
}

void ObjectsDiscard::RayTestOK(const Ref<Camera>& pCamera) {
    RayTestData& record = m_RayTestDataMap[pCamera];
    record.m_pCamera = pCamera;
    record.m_bRayTestOK = true;
}

Ref<host::Component> ObjectsDiscard::SetDataToShader(const Ref<Camera>& pCamera, BlockData& pBlockData,
                                                     host::gfx::Renderer& pRenderer) {
    const RayTestData* record = m_RayTestDataMap.find(pCamera);
    const bool occluding = m_bOnRayTest && record && record->m_bRayTestOK;
    m_fInAlpha_Current = occluding ? std::min(m_fInAlpha, record->m_fRayTestAlpha) : m_fInAlpha;
    // The camera renderer draws mask 2 after the screen grab.
    pRenderer.renderingLayers = m_fInAlpha_Current < 1 ? 2 : 1;
    return ModelDiscard::SetDataToShader(pCamera, pBlockData, pRenderer);
}

void ObjectsDiscard::onUpdate() {
    if (host::application().isPlaying && m_bOnRayTest) DoUpdate(host::clock().deltaTime());
}

void ObjectsDiscard::DoUpdate(float dt) {
    m_NeedDeleteCameraList.clear();
    bool changed = false;
    for (auto& [camera, record] : m_RayTestDataMap) {
        if (!camera) {
            m_NeedDeleteCameraList.push_back(camera);
        } else if (record.m_bRayTestOK) {
            record.m_fRayTestAlpha = std::max(record.m_fRayTestAlpha - 10 * dt, m_fRayTestMinAlpha);
            record.m_bRayTestOK = false;
            changed = true;
        } else if (record.m_fRayTestAlpha != 1) {
            record.m_fRayTestAlpha = std::min(record.m_fRayTestAlpha + 10 * dt, 1.0f);
            changed = true;
        } else {
            m_NeedDeleteCameraList.push_back(camera);
        }
    }
    for (const Ref<Camera>& camera : m_NeedDeleteCameraList) m_RayTestDataMap.erase(camera);
    // The callbacks may have ended since.
    if (changed) DoDiscard();
}

bool ActorModelDiscard::CheckShader(const std::string& strShaderName, const host::gfx::Material& pMaterial,
                                    const std::string& strKeyword) const {
    return pMaterial.hasKeyword(strKeyword) && isActorShader(strShaderName);
}

void ModelDiscard::describe(base::TypeBuilder<ModelDiscard>& type) {
    type.extends<MaterialAnimBase>();
    OVIX_FIELDS(type, ModelDiscard, m_bOnUnifiedDiscard, m_fMinDistance, m_fThinkness, m_fInAlpha, m_bAlphaOnly,
                m_NeedDiscardModelList);
}

void ObjectsDiscard::describe(base::TypeBuilder<ObjectsDiscard>& type) {
    type.extends<ModelDiscard>();
    OVIX_FIELDS(type, ObjectsDiscard, m_bOnRayTest, m_fRayTestMinAlpha);
}

void ActorModelDiscard::describe(base::TypeBuilder<ActorModelDiscard>& type) { type.extends<ModelDiscard>(); }

}  // namespace ovix::render
