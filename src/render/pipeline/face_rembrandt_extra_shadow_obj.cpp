#include "render/pipeline/face_rembrandt_extra_shadow_obj.h"

#include "base/type_builder.h"

namespace ovix::render {

namespace {

struct Uniforms {
    host::gfx::PropertyId m_fOffsetRange = "m_fOffsetRange";
    host::gfx::PropertyId m_RefDir_Up = "m_RefDir_Up";
    host::gfx::PropertyId m_RefDir_Right = "m_RefDir_Right";
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

}  // namespace

void FaceRembrandtExtraShadowObj::FaceRembrandtExtraData::BeginRender(bool bCopy) {
    beginWithCopy(bCopy, "KVP_FaceRembrandtExtraData_", "Hidden/KVP/FaceRembrandtExtraShadow", true);
}

void FaceRembrandtExtraShadowObj::AddDataToList(std::span<const host::Ref<host::gfx::Renderer>> RendererArray) {
    m_FaceRembrandtExtraDataList.clear();
    for (const host::Ref<host::gfx::Renderer>& renderer : RendererArray) {
        if (!CheckRender(renderer)) continue;
        FaceRembrandtExtraData& record = m_FaceRembrandtExtraDataList.emplace_back();
        record.m_pRenderer = renderer;
        record.RecordRenderingLayerMask();
    }
}

void FaceRembrandtExtraShadowObj::BeginRender() {
    const Uniforms& names = uniforms();
    for (FaceRembrandtExtraData& record : m_FaceRembrandtExtraDataList) {
        if (!record.m_pRenderer) continue;
        record.BeginRender(true);
        const host::Ref<host::gfx::Renderer>& copy = record.CopyObj();
        const host::Ref<host::gfx::Material> material = copy ? copy->material() : nullptr;
        if (!material) continue;
        material->setFloat(names.m_fOffsetRange, m_fOffsetRange);
        if (!m_pRefDir) continue;
        material->setVector(names.m_RefDir_Up, host::Vec4(m_pRefDir->up(), 0));
        material->setVector(names.m_RefDir_Right, host::Vec4(-m_pRefDir->right(), 0));
    }
}

void FaceRembrandtExtraShadowObj::EndRender() {
    for (FaceRembrandtExtraData& record : m_FaceRembrandtExtraDataList) record.EndRender(true);
}

void FaceRembrandtExtraShadowObj::onEnable() { FaceRembrandtExtraShadowManager::AddObj(*this); }
void FaceRembrandtExtraShadowObj::onDisable() { FaceRembrandtExtraShadowManager::RemoveObj(*this); }

void FaceRembrandtExtraShadowObj::FaceRembrandtExtraData::describe(base::TypeBuilder<FaceRembrandtExtraData>& type) {
    OVIX_FIELDS(type, FaceRembrandtExtraData, m_pRenderer, m_nRenderingLayerMask);
}

void FaceRembrandtExtraShadowObj::describe(base::TypeBuilder<FaceRembrandtExtraShadowObj>& type) {
    type.extends<RenderExtraObjects>();
    OVIX_FIELDS(type, FaceRembrandtExtraShadowObj, m_fOffsetRange, m_pRefDir, m_FaceRembrandtExtraDataList);
}

}  // namespace ovix::render
