#include "render/scene/material_anim_base.h"

#include "base/type_builder.h"
#include "host/scene/scene_object.h"

namespace ovix::render {

bool MaterialAnimBase::CheckShader(const std::string& /*strShaderName*/, const host::gfx::Material& /*pMaterial*/,
                                   const std::string& /*strKeyword*/) const {
    return false;
}

void MaterialAnimBase::UpateRendererInList(Renderers /*RendererArray*/, bool /*bAddHideRenderer*/) {}

void MaterialAnimBase::UpateRendererInList(std::vector<MaterialAnimBaseData>& list, Renderers renderers,
                                           const std::string& keyword, bool bAddHideRenderer) const {
    list.clear();
    for (const host::Ref<host::gfx::Renderer>& renderer : renderers) {
        if (!renderer) continue;
        if (!bAddHideRenderer && (!renderer->enabled() || !renderer->sceneObject().activeSelf())) continue;
        MaterialAnimBaseData record{renderer, {}};
        for (std::size_t slot = 0; slot < renderer->materials.size(); ++slot) {
            const host::gfx::Material* material = renderer->materials[slot].get();
            if (material && material->shader() && CheckShader(material->shader()->name(), *material, keyword))
                record.m_MaterialList.push_back(static_cast<int>(slot));
        }
        if (!record.m_MaterialList.empty()) list.push_back(std::move(record));
    }
}

void MaterialAnimBase::reportMissing(std::string_view missing) const {
    host::logError(name() + std::string(missing), this);
}

bool isScenePropShader(std::string_view name) { return name == "Korvane/SceneProps" || name == "Korvane/ScenePropsEX"; }

bool isActorShader(std::string_view name) {
    return name == "Korvane/CartoonActor" || name == "Korvane/CartoonActorEX" || name == "Korvane/CartoonActorPupil" ||
           name == "Korvane/CartoonActorPupilEX";
}

void MaterialAnimBaseData::describe(base::TypeBuilder<MaterialAnimBaseData>& type) {
    OVIX_FIELDS(type, MaterialAnimBaseData, m_pRenderer, m_MaterialList);
}

void MaterialAnimBase::describe(base::TypeBuilder<MaterialAnimBase>& type) { type.extends<host::Behaviour>(); }

}  // namespace ovix::render
