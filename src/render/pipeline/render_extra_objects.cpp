/*
 * Prepares renderers for the extra passes and puts them back afterwards. A record either swaps its
 * source's rendering layers for the pass or shows a copy parented to the source, which is built on
 * first use and then only switched on and off. Begin and end must be called with the same `bCopy`,
 * and the source's mask must be recorded before its layers are first replaced.
 */
#include "render/pipeline/render_extra_objects.h"

#include <array>
#include <string>

#include "base/type_builder.h"
#include "host/assets/asset.h"

namespace ovix::render {

namespace {

/// The shaders whose renderers the extra passes know how to draw; names are exact.
constexpr std::array<std::string_view, 6> acceptedShaders{
    "Korvane/SceneProps",          "Korvane/ScenePropsEX", "Korvane/CartoonActorPupil",
    "Korvane/CartoonActorPupilEX", "Korvane/CartoonActor", "Korvane/CartoonActorEX",
};

}  // namespace

bool RenderExtraObjects::CheckRender(const host::Ref<host::gfx::Renderer>& pRenderer) {
    if (!pRenderer) return false;
    for (const host::Ref<host::gfx::Material>& material : pRenderer->materials) {
        if (!material || !material->shader()) continue;
        const std::string& name = material->shader()->name();
        // One match is enough: a renderer with an empty slot, an unlisted shader and
        // "Korvane/CartoonActor" is accepted at its third material.
        if (std::ranges::find(acceptedShaders, name) != acceptedShaders.end()) return true;
    }
    return false;
}

void RenderExtraObjects::ExtraObjData::BeginRender(bool bCopy) {
    if (bCopy) {
        if (m_pCopyObj) m_pCopyObj->sceneObject().setActive(true);
    } else if (m_pRenderer) {
        // The whole mask is replaced, not extended, so during the pass the source carries none of
        // its usual layers.
        m_pRenderer->renderingLayers = extraPassLayers;
    }
}

void RenderExtraObjects::ExtraObjData::EndRender(bool bCopy) {
    if (bCopy) {
        if (m_pCopyObj) m_pCopyObj->sceneObject().setActive(false);
    } else if (m_pRenderer) {
        m_pRenderer->renderingLayers = m_nRenderingLayerMask;
    }
}

// Call this outside a pass. Between begin and end it would record `extraPassLayers`, and the
// source would then keep that mask. Without any call the record holds 0, which `EndRender` would
// write back.
void RenderExtraObjects::ExtraObjData::RecordRenderingLayerMask() {
    if (m_pRenderer) m_nRenderingLayerMask = m_pRenderer->renderingLayers;
}

void RenderExtraObjects::ExtraObjData::DelteAllChild(host::Transform& p) {
    for (const host::Ref<host::Transform>& child : p.children()) host::destroyImmediately(&child->sceneObject());
}

bool RenderExtraObjects::ExtraObjData::beginWithCopy(bool bCopy, std::string_view namePrefix,
                                                     std::string_view shaderName, bool hideCopy) {
    if (!m_pRenderer) return false;
    if (!bCopy) {
        m_pRenderer->renderingLayers = extraPassLayers;
        return true;
    }
    // Later calls skip this block and only show the copy again, which `EndRender` had hidden.
    if (!m_pCopyObj) {
        host::SceneObject& source = m_pRenderer->sceneObject();
        const std::string name = std::string(namePrefix) + source.name();
        // A copy from an earlier record may still hang under the source; it is found by its
        // prefixed name and destroyed, so that two do not pile up.
        if (const host::Ref<host::Transform> stale = source.transform().find(name))
            host::destroyImmediately(&stale->sceneObject());

        const host::Ref<host::SceneObject> copy = host::instantiate(&source, &source.transform());
        if (hideCopy) copy->hide();
        host::Transform& place = copy->transform();
        // With an identity local transform under the source, the copy coincides with it and
        // follows its movement.
        place.setLocalPosition({});
        place.setLocalRotation(host::Quat(1, 0, 0, 0));
        place.setLocalScale(host::Vec3(1));
        copy->setName(name);
        // Instantiating clones the children too, including copies made for other passes, and they
        // must not be drawn with this one.
        DelteAllChild(place);
        onCopyMade();
        // Every registering component goes, not just the first: one left behind would register the copy for a pass
        // and copy it again.
        for (const host::Ref<RenderExtraObjects>& component : copy->getComponents<RenderExtraObjects>())
            host::destroyImmediately(component);
        m_pCopyObj = copy->getComponent<host::gfx::Renderer>();
        if (m_pCopyObj) {
            m_pCopyObj->renderingLayers = extraPassLayers;
            // The copy gets a new material of the pass's shader, so the source's materials are
            // left alone.
            m_pCopyObj->setMaterial(host::makeAsset<host::gfx::Material>(host::gfx::Shader::find(shaderName)));
        }
    }
    if (m_pCopyObj) m_pCopyObj->sceneObject().setActive(true);
    return true;
}

void RenderExtraObjects::describe(base::TypeBuilder<RenderExtraObjects>& type) {
    type.extends<host::Behaviour>().abstract();
}

}  // namespace ovix::render
