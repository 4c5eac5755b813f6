/*
 * Fills a list of records from the renderers it is given, and around each pass has them begin and
 * end their part. Once a record has begun, its copy's material receives the component's boundary
 * setting and the record's own normal length. Registration with the pass's manager follows the
 * component being enabled.
 */
#include "render/pipeline/extend_depth_and_normal_obj.h"

#include "base/type_builder.h"

namespace ovix::render {

namespace {

struct Uniforms {
    host::gfx::PropertyId m_fOnlyEffectBoundary = "m_fOnlyEffectBoundary";
    host::gfx::PropertyId m_fNormalLength = "m_fNormalLength";
    host::gfx::PropertyId m_fSSAOSize = "m_fSSAOSize";
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

}  // namespace

void ExtendDepthAndNormalObj::DepthAndNormalData::BeginRender(bool bCopy) {
    beginWithCopy(bCopy, "KVP_ExtendDepthAndNormalObj_", "Hidden/KVP/ExtendDepthAndNormals", false);
}

// Without a renderer the value stays as it was. A material authored at 0.03 gives 0.03; a missing
// material or property gives 0.01.
void ExtendDepthAndNormalObj::DepthAndNormalData::CheckSSAOValue() {
    if (!m_pRenderer) return;
    const host::Ref<host::gfx::Material> material = m_pRenderer->material();
    const host::gfx::PropertyId size = uniforms().m_fSSAOSize;
    m_fSSAOValue = material && material->has(size) ? material->getFloat(size) : 0.01f;
}

void ExtendDepthAndNormalObj::AddDataToList(std::span<const host::Ref<host::gfx::Renderer>> RendererArray) {
    // Each call replaces the list, so values edited in the earlier records are lost.
    m_DepthAndNormalDataList.clear();
    for (const host::Ref<host::gfx::Renderer>& renderer : RendererArray) {
        if (!CheckRender(renderer)) continue;
        DepthAndNormalData& record = m_DepthAndNormalDataList.emplace_back();
        record.m_pRenderer = renderer;
        record.RecordRenderingLayerMask();
    }
}

void ExtendDepthAndNormalObj::BeginRender() {
    const Uniforms& names = uniforms();
    for (DepthAndNormalData& record : m_DepthAndNormalDataList) {
        if (!record.m_pRenderer) continue;
        record.BeginRender(true);
        // Read after the record has begun, because the copy hook may refresh the normal length on
        // the way.
        const host::Ref<host::gfx::Renderer>& copy = record.CopyObj();
        const host::Ref<host::gfx::Material> material = copy ? copy->material() : nullptr;
        if (!material) continue;
        material->setFloat(names.m_fOnlyEffectBoundary, m_fOnlyEffectBoundary);
        // What the source material calls `m_fSSAOSize` reaches the copy as `m_fNormalLength`.
        material->setFloat(names.m_fNormalLength, record.m_fSSAOValue);
    }
}

void ExtendDepthAndNormalObj::EndRender() {
    // Ends every record, including those that `BeginRender` passed over for want of a renderer.
    for (DepthAndNormalData& record : m_DepthAndNormalDataList) record.EndRender(true);
}

void ExtendDepthAndNormalObj::onEnable() { ExtendDepthAndNormalsManager::AddObj(*this); }
void ExtendDepthAndNormalObj::onDisable() { ExtendDepthAndNormalsManager::RemoveObj(*this); }

void ExtendDepthAndNormalObj::DepthAndNormalData::describe(base::TypeBuilder<DepthAndNormalData>& type) {
    OVIX_FIELDS(type, DepthAndNormalData, m_pRenderer, m_nRenderingLayerMask, m_fSSAOValue);
}

void ExtendDepthAndNormalObj::describe(base::TypeBuilder<ExtendDepthAndNormalObj>& type) {
    type.extends<RenderExtraObjects>();
    OVIX_FIELDS(type, ExtendDepthAndNormalObj, m_fOnlyEffectBoundary, m_DepthAndNormalDataList);
}

}  // namespace ovix::render
