#include "render/effects/lighting_and_fx_effects_manager.h"

#include <algorithm>

#include "base/type_builder.h"

namespace ovix::render {
namespace {

template <class Profile>
host::Ref<Profile> byName(const std::vector<host::Ref<Profile>>& profiles, std::string_view name) {
    const auto found =
        std::ranges::find_if(profiles, [&](const auto& profile) { return profile && profile->name() == name; });
    return found == profiles.end() ? nullptr : *found;
}

}  // namespace

host::Ref<PostProcess> LightingAndFXEffectsManager::GetPostProcessByName(std::string_view strName) const {
    return byName(m_AllPostProcessList, strName);
}

host::Ref<BasicEffects> LightingAndFXEffectsManager::GetBasicEffectByName(std::string_view strName) const {
    return byName(m_AllBasicEffectsList, strName);
}

void PostProcess::describe(base::TypeBuilder<PostProcess>& type) { type.extends<host::Behaviour>(); }

void BasicEffects::describe(base::TypeBuilder<BasicEffects>& type) { type.extends<host::Behaviour>(); }

void LightingAndFXEffectsManager::describe(base::TypeBuilder<LightingAndFXEffectsManager>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, LightingAndFXEffectsManager, m_AllPostProcessList, m_AllBasicEffectsList, CurrentBasicEffects,
                CurrentPostProcess, CurrentAntiAliasing);
}

}  // namespace ovix::render
