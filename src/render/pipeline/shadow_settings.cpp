/*
 * Holds the shadow options, publishes the soft-shadow level to the global shader inputs and
 * describes the fields and enums for the type system. Changing the level through
 * `ChangeSoftShadowLevel` stores and sends it in one step; after writing the field directly,
 * `SoftShadowLevelToShader` must be called for shaders to see it.
 */
#include "render/pipeline/shadow_settings.h"

#include "base/type_builder.h"
#include "host/gfx/shader_values.h"
#include "host/math/scalar.h"

namespace ovix::render {

namespace {

struct Uniforms {
    host::gfx::PropertyId KVP_SoftShadowlevel = "KVP_SoftShadowlevel";
    host::gfx::Keyword SoftShadowlevel_1 = "SoftShadowlevel_1";
    host::gfx::Keyword SoftShadowlevel_2 = "SoftShadowlevel_2";
};

// Built on the first call and kept, so the names are not looked up again on each send.
const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

}  // namespace

void ShadowSettings::ChangeSoftShadowLevel(SoftShadowLevel nLevel) {
    m_nSoftShadowLevel = nLevel;
    SoftShadowLevelToShader();
}

void ShadowSettings::SoftShadowLevelToShader() const {
    const Uniforms& names = uniforms();
    host::gfx::ShaderInputs& globals = host::gfx::globals();
    const bool first = m_nSoftShadowLevel == SoftShadowLevel::Lv1;
    const bool second = m_nSoftShadowLevel == SoftShadowLevel::Lv2;
    // All three values are written each time, so the previous level's keyword is cleared: Lv2
    // gives 2.0 with only the second keyword on, Off gives 0.0 with neither.
    globals.setFloat(names.KVP_SoftShadowlevel, first ? 1.0f : second ? 2.0f : 0.0f);
    globals.setKeyword(names.SoftShadowlevel_1, first);
    globals.setKeyword(names.SoftShadowlevel_2, second);
}

// A stored 0 is used as 1 and a stored 9 as 4; the field itself keeps its value.
int ShadowSettings::cascadeCount() const { return host::clamp(m_nCascadeCount, 1, 4); }

void ShadowSettings::describe(base::TypeBuilder<ShadowSettings>& type) {
    type.extends<base::Object>();
    OVIX_FIELDS(type, ShadowSettings, m_fMaxDistance, m_nFilterMode, m_AtlasSize, m_AtlasSize_Additional,
                m_nSoftShadowLevel, m_SoftShadowRange, m_ShadowJitterRange, m_nCascadeCount, m_vecCascadeRatios);
}

void describe(base::TypeBuilder<ShadowSettings::TextureSize>& type) {
    using enum ShadowSettings::TextureSize;
    type.values(
        {{"_256", _256}, {"_512", _512}, {"_1024", _1024}, {"_2048", _2048}, {"_4096", _4096}, {"_8192", _8192}});
}

void describe(base::TypeBuilder<ShadowSettings::SoftShadowLevel>& type) {
    OVIX_VALUES(type, ShadowSettings::SoftShadowLevel, Off, Lv1, Lv2);
}

}  // namespace ovix::render
