#pragma once

#include "base/ordered_map.h"
#include "host/gfx/camera.h"
#include "render/scene/material_anim_base.h"

namespace ovix::render {

/// Discards the pixels of an object that come close to the camera, and makes it transparent, per camera.
///
/// The values depend on the camera, so they are written in the block manager's callback before each camera. A disabled
/// component puts the slots back to opaque and undiscarded in the next camera's callback, then leaves. Main thread.
class ModelDiscard : public MaterialAnimBase {
public:
    bool m_bOnUnifiedDiscard = true;  ///< Discard by the distance from the camera to the object's centre.
    float m_fMinDistance = 0.8f;      ///< Below it pixels are discarded.
    float m_fThinkness = 0.5f;        ///< Of the discard band.
    float m_fInAlpha = 1;
    bool m_bAlphaOnly = false;  ///< Only transparency, no distance discard.
    std::vector<MaterialAnimBaseData> m_NeedDiscardModelList;
    float m_fInAlpha_Current = 1;  ///< Of the camera being served.

    bool CheckShader(const std::string& strShaderName, const host::gfx::Material& pMaterial,
                     const std::string& strKeyword) const override;
    using MaterialAnimBase::UpateRendererInList;
    void UpateRendererInList(Renderers RendererArray, bool bAddHideRenderer) override;

    /// Writes the start values and registers the per-camera callback for every listed renderer.
    void DoDiscard();
    /// From the camera to the mean centre of the listed renderers that some camera sees; false when none does.
    bool GetDistance(const host::gfx::Camera& pCamera, float& fDistance) const;
    /// Answers the component to stay registered, null to leave.
    virtual host::Ref<host::Component> SetDataToShader(const host::Ref<host::gfx::Camera>& pCamera,
                                                       MaterialPropertyBlockManager::BlockData& pBlockData,
                                                       host::gfx::Renderer& pRenderer);
    host::Ref<host::Component> CallbackFunction(KorvaneAdditionalCameraData& pCameraData,
                                                MaterialPropertyBlockManager::BlockData& pBlockData,
                                                host::gfx::Renderer& pRenderer);

    static void describe(base::TypeBuilder<ModelDiscard>& type);

protected:
    void onEnable() override { DoDiscard(); }
    void onFirstFrame() override { DoDiscard(); }

private:
    MaterialPropertyBlockManager::CallbackFunction m_pCallbackFunction;
};

/// Fades an object out for each camera from which it hides a ray-test reference object, and back in afterwards.
///
/// The reference objects mark it in the pipeline's update, after this component's own update has aged the marks of
/// the frame before, so the render of the same frame sees them.
class ObjectsDiscard : public ModelDiscard {
public:
    /// What one camera has seen of the object.
    struct RayTestData {
        host::Ref<host::gfx::Camera> m_pCamera;
        float m_fRayTestAlpha = 1;
        bool m_bRayTestOK = false;  ///< Occluding in this frame.
    };

    bool m_bOnRayTest = false;
    float m_fRayTestMinAlpha = 0;  ///< The lowest transparency value while occluding.
    base::OrderedMap<host::Ref<host::gfx::Camera>, RayTestData> m_RayTestDataMap;

    ObjectsDiscard() { m_bOnUnifiedDiscard = false; }

    /// Marks the object as occluding for that camera in this frame.
    void RayTestOK(const host::Ref<host::gfx::Camera>& pCamera);
    host::Ref<host::Component> SetDataToShader(const host::Ref<host::gfx::Camera>& pCamera,
                                               MaterialPropertyBlockManager::BlockData& pBlockData,
                                               host::gfx::Renderer& pRenderer) override;
    void DoUpdate(float dt);

    static void describe(base::TypeBuilder<ObjectsDiscard>& type);

protected:
    void onEnable() override {}
    /// Before the pipeline's update, which marks the occluders.
    int executionOrder() const override { return -100; }

private:
    void onUpdate() override;

    std::vector<host::Ref<host::gfx::Camera>> m_NeedDeleteCameraList;
};

/// The discard for characters: their shaders, the same keyword.
class ActorModelDiscard final : public ModelDiscard {
public:
    ActorModelDiscard() { m_bOnUnifiedDiscard = true; }

    bool CheckShader(const std::string& strShaderName, const host::gfx::Material& pMaterial,
                     const std::string& strKeyword) const override;

    static void describe(base::TypeBuilder<ActorModelDiscard>& type);
};

}  // namespace ovix::render
