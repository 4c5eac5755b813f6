// The camera renderer's extra passes: face extra shadow, motion vectors, and extended depth and normals. Each draws
// only what carries the extra-pass rendering layer, into a target of its own, before the camera's main render.

#include "base/scope_exit.h"
#include "host/assets/asset.h"
#include "render/pipeline/camera_renderer.h"
#include "render/pipeline/extend_depth_and_normal_obj.h"
#include "render/pipeline/face_rembrandt_extra_shadow_obj.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/kv_pipeline_settings.h"
#include "render/pipeline/motion_vector_object.h"

namespace ovix::render {

namespace {

namespace gfx = host::gfx;

struct Uniforms {
    gfx::Keyword OnFaceRembrandtExtraShadow = "OnFaceRembrandtExtraShadow";
    gfx::Keyword KVP_OnExtendDepthAndNormals = "KVP_OnExtendDepthAndNormals";
    gfx::PassTag FaceRembrandtExtraShadow = "FaceRembrandtExtraShadow";
    gfx::PassTag ExtendDepthAndNormals = "ExtendDepthAndNormals";
    gfx::PassTag MotionV_Outline = "MotionV_Outline";
    gfx::PassTag MotionV = "MotionV";
    gfx::PassTag ForwardBase = "ForwardBase";
};

// Built on the first call rather than at program start, then shared by all the passes here.
const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

/// Every extra pass draws all queues and layers, but only the extra-pass rendering layer.
constexpr gfx::DrawFilter extraPassFilter{.renderingLayers = RenderExtraObjects::extraPassLayers};

// Fills the leading tag slots in the order given and leaves the others at their default. The list
// must fit in `draw.tags`, as the copy does not check its room.
gfx::DrawSettings drawSettings(std::initializer_list<gfx::PassTag> tags, const KVPipelineSettings& settings,
                               gfx::PerObject perObject) {
    gfx::DrawSettings draw{.perObject = perObject, .dynamicBatching = settings.m_pBasicData->m_bDynamicBatching};
    std::ranges::copy(tags, draw.tags.begin());
    return draw;
}

/// The camera's far plane for the length of a pass.
class FarPlaneDuring {
public:
    // The old plane is saved in the initialiser list, before the body overwrites it: a camera at
    // 1000 that is given 20 for the pass returns to 1000.
    FarPlaneDuring(gfx::Camera& camera, float farPlane) : _camera(camera), _farPlane(camera.farPlane) {
        camera.farPlane = farPlane;
    }
    FarPlaneDuring(const FarPlaneDuring&) = delete;
    FarPlaneDuring& operator=(const FarPlaneDuring&) = delete;
    // Runs on early returns and exceptions too, so a pass whose culling fails still leaves the
    // camera's range as it found it. The camera must outlive this object.
    ~FarPlaneDuring() { _camera.farPlane = _farPlane; }

private:
    gfx::Camera& _camera;
    float _farPlane;
};

}  // namespace

void CameraRenderer::RembrandtExtraShadowCamera(gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                                                const KVPipelineSettings& settings) {
    const Uniforms& names = uniforms();
    const host::Ref<gfx::Camera>& camera = pCameraData.GetBelongCamera();
    // The keyword is global and outlasts the camera that set it, so both branches set it
    // explicitly. With nothing to draw, the target is given up as well.
    if (!FaceRembrandtExtraShadowManager::HasExtraObjects() || !camera) {
        gfx::globals().disableKeyword(names.OnFaceRembrandtExtraShadow);
        m_pHandleRenderTextures.DeleteRembrandtExtraShadowRT();
        return;
    }
    gfx::globals().enableKeyword(names.OnFaceRembrandtExtraShadow);
    FaceRembrandtExtraShadowManager::BeginRender();
    // Declared before the far plane guard and so destroyed after it: the camera gets its range
    // back first, then the objects end their pass.
    const base::ScopeExit endRender([] { FaceRembrandtExtraShadowManager::EndRender(); });
    // These requests are not put back afterwards; each extra pass that gets this far sets both
    // flags for itself.
    camera->wantsDepthTexture = camera->wantsMotionTexture = false;
    const FarPlaneDuring farPlane(*camera, FaceRembrandtExtraShadowManager::m_fFarClipPlane);

    // Culling has to follow `BeginRender` and the far plane change, since it must see the objects
    // as the pass prepares them and the shortened range. It overwrites the renderer's shared
    // results, so whatever draws next must cull again.
    if (!DoCulling(m_pCullingResults, context, *camera, settings)) return;
    context.setUpCamera(*camera);
    m_pHandleRenderTextures.SetRembrandtExtraShadowBuffer(context, pCameraData, settings);
    // Unlike the other extra passes, this one asks for light data and light indices for each
    // object.
    context.drawRenderers(m_pCullingResults,
                          drawSettings({names.FaceRembrandtExtraShadow}, settings,
                                       gfx::PerObject::LightData | gfx::PerObject::LightIndices),
                          extraPassFilter);
    context.submit();
}

// Draws two groups of objects into one target: first those with motion passes of their own, then
// the newly added ones through a shared material. The target is set once, ahead of both, and a
// single submit follows them.
void CameraRenderer::RenderMotionVectorCamera(gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                                              const KVPipelineSettings& settings) {
    const Uniforms& names = uniforms();
    const host::Ref<gfx::Camera>& camera = pCameraData.GetBelongCamera();
    if (!camera || !m_pHandleRenderTextures.IsRunMotionVectorTexture(pCameraData, settings)) return;
    // The material is static, so the first camera to need it makes it for all renderers.
    if (!m_MotionVectorMaterial_NewObj)
        m_MotionVectorMaterial_NewObj =
            host::makeAsset<gfx::Material>(gfx::Shader::find("Hidden/KVP/MotionVectorNewObj"));

    camera->wantsDepthTexture = camera->wantsMotionTexture = true;
    // The camera can be set up before culling here, because this pass keeps the camera's own far
    // plane.
    context.setUpCamera(*camera);
    m_pHandleRenderTextures.SetMotionVectorBuffer(context, pCameraData, settings);

    // Only what moved since the last update carries the pass's layer while the draws are recorded.
    {
        MotionVectorObjsManager::BeginRender();
        const base::ScopeExit endRender([] { MotionVectorObjsManager::EndRender(); });
        // A failed cull skips only this draw; the second group still gets its turn and the submit
        // still runs.
        if (DoCulling(m_pCullingResults, context, *camera, settings))
            context.drawRenderers(
                m_pCullingResults,
                drawSettings({names.MotionV_Outline, names.MotionV}, settings, gfx::PerObject::Motion),
                extraPassFilter);
    }
    {
        // The first group has ended by now, as its guard closed with the block above; otherwise
        // both groups could carry the layer at once.
        MotionVectorObjsManager::BeginRender_NewAdd();
        const base::ScopeExit endRender([] { MotionVectorObjsManager::EndRender_NewAdd(); });
        // Culled afresh, because the objects that carry the pass's layer have changed since the
        // first cull.
        if (DoCulling(m_pCullingResults, context, *camera, settings)) {
            // The tag selects objects by their ordinary forward pass, while the override material
            // does the drawing, so this group needs no motion pass in its own shaders.
            gfx::DrawSettings draw = drawSettings({names.ForwardBase}, settings, gfx::PerObject::Motion);
            draw.overrideMaterial = m_MotionVectorMaterial_NewObj;
            context.drawRenderers(m_pCullingResults, draw, extraPassFilter);
        }
    }
    context.submit();
}

void CameraRenderer::ExtendDepthAndNormalsCamera(gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                                                 const KVPipelineSettings& settings) {
    const Uniforms& names = uniforms();
    const host::Ref<gfx::Camera>& camera = pCameraData.GetBelongCamera();
    if (!camera || !m_pHandleRenderTextures.IsRunExtendDepthAndNormalsTexture(pCameraData, settings)) {
        gfx::globals().disableKeyword(names.KVP_OnExtendDepthAndNormals);
        // The target is released while the camera data still refers to it, and only then
        // forgotten; the other order would lose the handle that the pool needs. A missing camera
        // also ends up here, so its target is not kept.
        gfx::targetPool().release(pCameraData.ExtendDepthAndNormals());
        pCameraData.setExtendDepthAndNormals(nullptr);
        return;
    }
    gfx::globals().enableKeyword(names.KVP_OnExtendDepthAndNormals);
    // From here the objects' state is changed, and the guard on the next line undoes it on every
    // way out, including a failed cull.
    ExtendDepthAndNormalsManager::BeginRender();
    const base::ScopeExit endRender([] { ExtendDepthAndNormalsManager::EndRender(); });
    camera->wantsDepthTexture = camera->wantsMotionTexture = false;
    const FarPlaneDuring farPlane(*camera, ExtendDepthAndNormalsManager::m_fFarClipPlane);

    if (!DoCulling(m_pCullingResults, context, *camera, settings)) return;
    // Follows the far plane change, so the camera is set up with the same shortened range that
    // culling used.
    context.setUpCamera(*camera);
    m_pHandleRenderTextures.ExtendDepthAndNormalsBuffer(context, pCameraData, settings);
    context.drawRenderers(m_pCullingResults,
                          drawSettings({names.ExtendDepthAndNormals}, settings, gfx::PerObject::None), extraPassFilter);
    // Submits while both guards are still alive, so the far plane and the objects are restored
    // only after the work has been handed over.
    context.submit();
}

}  // namespace ovix::render
