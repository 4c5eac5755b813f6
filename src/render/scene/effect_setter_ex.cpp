/*
 * Chooses a shared material variant for a particle effect and writes the effect's own parameters
 * into a property block. Control runs from initData through UpdateMaterialObject to updateRender
 * and updateData: the data object gets the setter's block, the renderer's present block is copied
 * into it, a variant is set, then the parameters go in and the block returns to the renderer.
 * updateRender must precede updateData, because it finds the renderer and overwrites the block's
 * content. Variants sit in a process-wide cache, so a change to one shows on every renderer using
 * it; per-effect values belong in the block.
 */
#include "render/scene/effect_setter_ex.h"

#include <bit>

#include "base/format.h"
#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/app/log.h"
#include "host/scene/scene_object.h"
#include "resource/core/resource_manager.h"

namespace ovix::particle {
namespace {

using host::Ref;
using host::gfx::Material;
using host::gfx::PropertyBlock;
using host::gfx::PropertyId;
using Setter = EffectSetterEx;

float flag(bool on) { return on ? 1.0f : 0.0f; }

// A sprite without a texture counts as absent: writeSprite skips it, and Normal::hasTexture keeps
// it out of the material key and keywords.
bool hasPicture(const Ref<host::gfx::Sprite>& sprite) { return sprite && sprite->texture; }

// Each kind has ids of its own, resolved once, under its own shader's names.
struct NormalIds {
    PropertyId ID_U_Speed = "_U_Speed", ID_V_Speed = "_V_Speed";
    PropertyId ID_MAIN_ST = "_MainTex_ST", ID_Main_Tex_Rect = "_main_tex_rect",
               ID_MAIN_TEX_WRAPMODE = "_main_tex_wrapMode";
    PropertyId ID_Mask_ST = "_mask_ST", ID_Mask_Tex_Rect = "_mask_tex_rect",
               ID_Mask_TEX_WRAPMODE = "_mask_tex_wrapMode";
    PropertyId ID_DISSOLVE_ST = "_rongjieTex_ST", ID_Dissolve_Tex_Rect = "_dissolve_tex_rect",
               ID_DISSOLVE_TEX_WRAPMODE = "_dissolve_tex_wrapMode";
    PropertyId ID_USE_DISSOLVE = "_rongjie", ID_COLOR = "_color", ID_STRENGTH = "_strength";
    PropertyId ID_MAIN_TEX = "_MainTex", ID_MASK_TEX = "_mask", ID_DISSOLVE_TEX = "_rongjieTex";
    PropertyId ID_UV1 = "_UV01", ID_ALPHA_OFFSET = "_alphaOffset";
};

struct FresnelIds {
    PropertyId ID_MAIN_ST = "_MainTex_ST", ID_Main_Tex_Rect = "_main_tex_rect",
               ID_MAIN_TEX_WRAPMODE = "_main_tex_wrapMode";
    PropertyId ID_COLOR = "_color", ID_MAIN_TEX = "_MainTex";
    PropertyId ID_FRESNEL_COLOR = "_FresnelColor", ID_RAMP_COLOR = "_RampColor", ID_ISFRESNELALPHA = "_isFresnelAlpha",
               ID_RIM_ALPHA_RANGE = "_RimAlphaRange";
};

struct DissovleEdgeIds {
    PropertyId ID_MAIN_ST = "_MainTex_ST", ID_Main_Tex_Rect = "_main_tex_rect",
               ID_MAIN_TEX_WRAPMODE = "_main_tex_wrapMode";
    PropertyId ID_Mask_ST = "_mask_ST", ID_Mask_Tex_Rect = "_mask_tex_rect";
    // The dissolve texture goes by other shader names here than in NormalIds (_dissolve_tex_ST,
    // not _rongjieTex_ST), so the id sets cannot be swapped between kinds.
    PropertyId ID_DISSOLVE_ST = "_dissolve_tex_ST", ID_Dissolve_Tex_Rect = "_dissolve_tex_rect",
               ID_DISSOLVE_TEX_WRAPMODE = "_dissolve_tex_wrapMode";
    PropertyId ID_COLOR = "_color", ID_STRENGTH = "_strength";
    PropertyId ID_MAIN_TEX = "_MainTex", ID_MASK_TEX = "_mask", ID_DISSOLVE_TEX = "_dissolve_tex";
    PropertyId ID_DISSOVLE_STRENGTH = "_dissolve_value", ID_DISSOVLE_SWITCH = "_dissolve_switch", ID_SPREAD = "_Spread",
               ID_EDGE_COLOR = "_EdgeColor", ID_EDGE_COLOR_STRENGTH = "_EdgeIntensity", ID_EDGE_WIDTH = "_EdgeWidth",
               ID_MASK_V = "_Mask_V", ID_ALPHACLIP_V = "_AlphaClip_V";
};

// Each struct type gets its own static, built on the first call for that type and not during
// program start-up.
template <class Ids>
const Ids& ids() {
    static const Ids resolved;
    return resolved;
}

// The process-wide variant cache and the preloaded base materials.
base::OrderedMap<std::string, Ref<Material>>& effectMats() {
    static base::OrderedMap<std::string, Ref<Material>> _effectMats;
    return _effectMats;
}

std::vector<resource::AssetPtr>& resRef() {
    static std::vector<resource::AssetPtr> _resRef;
    return _resRef;
}

}  // namespace

host::Vec4 DataBase::getSpreiteRect(const host::gfx::Sprite& sprite) {
    // Without a texture there is no size to divide by, so the result is all zeros.
    if (!sprite.texture) return {0, 0, 0, 0};
    const float width = static_cast<float>(sprite.texture->width());
    const float height = static_cast<float>(sprite.texture->height());
    const host::Vec4 uv = sprite.outerUv();
    const host::Vec4& inset = sprite.insets;  // left, bottom, right, top
    // Works in pixels, then divides back to fractions. With a 100 x 100 texture, outer UV (0.5, 0,
    // 1, 0.5) and insets of 10 left and right, left is 60 and bottom 0, so the result is (0.3,
    // 0.5, 0.6, 0).
    const float left = uv.x * width + inset.x;
    const float bottom = uv.y * height + inset.y;
    return {(uv.z * width - inset.z - left) / width, (uv.w * height - inset.w - bottom) / height, left / width,
            bottom / height};
}

void DataBase::writeSprite(const Ref<host::gfx::Sprite>& sprite, bool wrapMode, PropertyId wrapId, PropertyId rectId,
                           PropertyId textureId) const {
    // An absent sprite writes nothing, so entries already in the block under these three ids stay
    // as they are. Callers must have checked _props, which is used here unchecked.
    if (!hasPicture(sprite)) return;
    _props->setFloat(wrapId, flag(wrapMode));
    _props->setVector(rectId, getSpreiteRect(*sprite));
    _props->setTexture(textureId, sprite->texture);
}

// Called for its side effect: the id set is built now, not in the middle of the first
// setMaterialData.
void Normal::init() { ids<NormalIds>(); }

void Normal::setMaterialData() {
    // A data object fresh from initMaterialObject has no block until UpdateMaterialObject or
    // updateData hands it one.
    if (!_props) return;
    const NormalIds& id = ids<NormalIds>();
    PropertyBlock& block = *_props;
    block.setFloat(id.ID_U_Speed, u_speed);
    block.setFloat(id.ID_V_Speed, v_speed);
    // This flag is independent of the _USE_DISSOLVE keyword, which updateBlendMode sets by whether
    // dissolveTex has a texture.
    block.setFloat(id.ID_USE_DISSOLVE, flag(use_dissolve));
    block.setFloat(id.ID_STRENGTH, strength);
    block.setColor(id.ID_COLOR, color);
    block.setVector(id.ID_DISSOLVE_ST, dissolve_tex_st);
    block.setVector(id.ID_MAIN_ST, main_tex_st);
    block.setVector(id.ID_Mask_ST, mask_tex_st);
    block.setFloat(id.ID_UV1, flag(use_UV1));
    block.setFloat(id.ID_ALPHA_OFFSET, alphaOffset);
    writeSprite(mainTex, main_tex_wrapMode, id.ID_MAIN_TEX_WRAPMODE, id.ID_Main_Tex_Rect, id.ID_MAIN_TEX);
    writeSprite(maskTex, mask_tex_wrapMode, id.ID_Mask_TEX_WRAPMODE, id.ID_Mask_Tex_Rect, id.ID_MASK_TEX);
    writeSprite(dissolveTex, dissolve_tex_wrapMode, id.ID_DISSOLVE_TEX_WRAPMODE, id.ID_Dissolve_Tex_Rect,
                id.ID_DISSOLVE_TEX);
}

// The answer feeds both the cache key and the shader keywords. Giving or removing a mask or
// dissolve sprite therefore calls for a new variant, which updateData alone does not select.
bool Normal::hasTexture(ETexType type) const {
    switch (type) {
        case ETexType::ETT_Main: return hasPicture(mainTex);
        case ETexType::ETT_Mask: return hasPicture(maskTex);
        case ETexType::ETT_Disslove: return hasPicture(dissolveTex);
        default: return false;
    }
}

void Fresnel::init() { ids<FresnelIds>(); }

// This kind keeps the base hasTexture, which answers true, so with its data present its variants
// have m1 and d1 in their key and both texture keywords on, whatever sprites it holds.
// DissovleEdge does the same.
void Fresnel::setMaterialData() {
    if (!_props) return;
    const FresnelIds& id = ids<FresnelIds>();
    PropertyBlock& block = *_props;
    block.setColor(id.ID_COLOR, color);
    block.setVector(id.ID_MAIN_ST, main_tex_st);
    block.setVector(id.ID_FRESNEL_COLOR, _fresnel_color.toVec4());
    block.setVector(id.ID_RAMP_COLOR, _ramp_color.toVec4());
    block.setInt(id.ID_ISFRESNELALPHA, useFresnelAlpha ? 1 : 0);
    block.setFloat(id.ID_RIM_ALPHA_RANGE, alphaRange);
    writeSprite(mainTex, main_tex_wrapMode, id.ID_MAIN_TEX_WRAPMODE, id.ID_Main_Tex_Rect, id.ID_MAIN_TEX);
}

void DissovleEdge::init() { ids<DissovleEdgeIds>(); }

void DissovleEdge::setMaterialData() {
    if (!_props) return;
    const DissovleEdgeIds& id = ids<DissovleEdgeIds>();
    PropertyBlock& block = *_props;
    block.setFloat(id.ID_STRENGTH, strength);
    block.setFloat(id.ID_DISSOVLE_STRENGTH, dissolve_value);
    // The switch is a block value and not a keyword, so effects with it on and off can share one
    // variant.
    block.setFloat(id.ID_DISSOVLE_SWITCH, flag(dissolve_tag));
    block.setColor(id.ID_COLOR, color);
    block.setVector(id.ID_DISSOLVE_ST, dissolve_tex_st);
    block.setVector(id.ID_MAIN_ST, main_tex_st);
    block.setColor(id.ID_EDGE_COLOR, edge_color);
    block.setFloat(id.ID_EDGE_COLOR_STRENGTH, edge_color_strength);
    block.setFloat(id.ID_EDGE_WIDTH, edge_color_width);
    block.setFloat(id.ID_SPREAD, Spread);
    block.setFloat(id.ID_MASK_V, mask_value);
    block.setFloat(id.ID_ALPHACLIP_V, alpha_clip);
    writeSprite(mainTex, main_tex_wrapMode, id.ID_MAIN_TEX_WRAPMODE, id.ID_Main_Tex_Rect, id.ID_MAIN_TEX);
    writeSprite(dissolveTex, dissolve_tex_wrapMode, id.ID_DISSOLVE_TEX_WRAPMODE, id.ID_Dissolve_Tex_Rect,
                id.ID_DISSOLVE_TEX);
}

void Setter::initEffectSys() {
    // Dropping the old handles first keeps the list at one per kind when this runs again.
    resRef().clear();
    for (const EEffecType kind : {EEffecType::EET_Normal, EEffecType::EET_Fresnel, EEffecType::EET_DissovleEdge})
        proloadMaterialFile(kind);
}

// Appends without looking for duplicates. For EET_ALL the name lookup throws before a load is
// requested.
void Setter::proloadMaterialFile(EEffecType matType) {
    resRef().push_back(
        resource::ResourceManager::LoadAsset<Material>(std::string(s_basePath) + getMaterialFileName(matType)));
}

std::string Setter::getMaterialFileName(EEffecType effType) {
    // The order must follow the bits of EEffecType, as the bit position is the index.
    static const std::array<std::string, 3> matFiles{"normal.mat", "fresnel.mat", "dissovle_edge.mat"};
    const auto value = static_cast<unsigned>(effType);
    // log2, truncated; 0 has none.
    if (value == 0) base::throwOutOfRange(-1, matFiles.size());
    // The bit width is one more than the position of the highest set bit: 1, 2 and 4 have widths
    // 1, 2 and 3, and so take entries 0, 1 and 2.
    return base::at(matFiles, static_cast<std::size_t>(std::bit_width(value) - 1));
}

// The next request for a key builds a new copy, so effects set up afterwards do not share a
// material with renderers that still hold the old one.
void Setter::clearEffectCache() { effectMats().clear(); }

void Setter::initData() {
    _cur_effectType = _effectType;
    // Replaces the block, so it has to come before UpdateMaterialObject, which passes the new one
    // to the data object.
    initProp();
    UpdateMaterialObject();
    // The work is done by now. In play, parameters changed later reach the renderer only through
    // another call such as updateData.
    if (host::application().isPlaying) setEnabled(false);
}

void Setter::UpdateMaterialObject() {
    if (!_props) initProp();
    if (particle_data) {
        particle_data->init();
        particle_data->setMaterialPropBlock(_props);
    }
    updateRender();
    updateData();
}

// Starting from the renderer's own block preserves entries that other code put there, since
// updateData later sends the whole block back.
void Setter::updateRender() {
    _particle = sceneObject().getComponent<host::gfx::ParticleSystem>();
    _render = _particle ? _particle->sceneObject().getComponent<host::gfx::Renderer>()
                        : sceneObject().getComponent<host::gfx::Renderer>();
    // Without a renderer updateData returns early too, so neither material nor parameters are
    // applied.
    if (!_render) return;
    // Game code may set up the renderer before the effect has started and made its block.
    if (!_props) initProp();
    // In place: the data object shares the block.
    *_props = _render->block();
    selectVariant();
}

// EET_ALL must stop here, because getMaterialFileName throws for it.
void Setter::selectVariant() {
    // The default kind has no base material; and a failed load leaves the renderer as it was.
    if (!_render || _effectType == EEffecType::EET_ALL) return;
    if (const Ref<Material> material = findMaterial(_effectType, _blendMode, _cullMode, _zTestMode))
        _render->setMaterial(material);
}

// Refreshes parameter values only; the material stays the one selected before.
void Setter::updateData() {
    if (!_props || !_render || !particle_data) return;
    // Handed over again on each call, as particle_data or the block may have been replaced since
    // the last one.
    particle_data->setMaterialPropBlock(_props);
    particle_data->update();
    _render->setBlock(*_props);
}

// The key must name every setting that shapes the variant. A new one added to updateBlendMode
// without a place in the key would let effects that differ in it share a material.
Ref<Material> Setter::findMaterial(EEffecType matType, EBlendMode blend, ECullingMode cull, EZTestMode zTest) {
    const bool mask = particle_data && particle_data->hasTexture(DataBase::ETexType::ETT_Mask);
    const bool dissolve = particle_data && particle_data->hasTexture(DataBase::ETexType::ETT_Disslove);
    const std::string fileName = getMaterialFileName(matType);
    // For example, EET_Normal with EBM_Blend, ECM_Off, EZTM_On and a mask but no dissolve texture
    // gives "normal.matb1c0_m1_d0_t4".
    const std::string key =
        base::format("{0}b{1}c{2}_m{3}_d{4}_t{5}", fileName, static_cast<int>(blend), static_cast<int>(cull),
                     mask ? 1 : 0, dissolve ? 1 : 0, static_cast<int>(zTest));
    // A null entry counts as a miss and is replaced below.
    if (host::application().isPlaying)
        if (const Ref<Material>* cached = effectMats().find(key); cached && *cached) return *cached;
    const Ref<Material> material = loadMaterial(fileName);
    // A failure is not cached, so the next request tries to load again.
    if (!material) return nullptr;
    material->setFloat("_CullMode", static_cast<float>(cull));
    updateBlendMode(*material, blend, zTest);
    effectMats()[key] = material;
    return material;
}

// Returns a copy because findMaterial goes on to change it; writing to the loaded base would alter
// the source of later variants.
Ref<Material> Setter::loadMaterial(const std::string& matName) {
    const std::string path = std::string(s_basePath) + matName;
    if (host::application().isPlaying) {
        _matAsset = resource::ResourceManager::TryLoadAssetSync<Material>(path);
        if (_matAsset && _matAsset->isValid())
            if (const Ref<Material> base = _matAsset->GetObject().as<Material>()) return base->copy();
    }
    // Reached when not playing, when the load fails, and when the asset holds no Material.
    host::logError("未找到材质文件:" + path, this);
    return nullptr;
}

void Setter::updateBlendMode(Material& mat, EBlendMode blendMode, EZTestMode zTest) const {
    // The engine's blend factors: 0 zero, 1 one, 5 source alpha, 10 one minus source alpha.
    int source = 0, destination = 0;
    // With source colour 0.8, source alpha 0.25 and 0.4 already on screen, additive gives 0.2 +
    // 0.4 = 0.6, blend gives 0.2 + 0.3 = 0.5, and clip or opaque gives 0.8.
    switch (blendMode) {
        case EBlendMode::EBM_Add: source = 5, destination = 1; break;
        case EBlendMode::EBM_Blend: source = 5, destination = 10; break;
        case EBlendMode::EBM_Clip:
        case EBlendMode::EBM_opaque: source = 1, destination = 0; break;
        default: break;
    }
    // Clip and opaque turn depth writing on and use a fixed _ZTest, ignoring zTest; the others
    // turn it off and pass zTest on. Both branches set the same tags, properties, keyword and
    // queue, so none of these is left over from the base material.
    if (blendMode == EBlendMode::EBM_Clip || blendMode == EBlendMode::EBM_opaque) {
        mat.tags["RenderType"] = "Opaque";
        mat.tags["Queue"] = "Geometry";
        mat.setInt("_ZWriteMode", 1);
        mat.setInt("_ZTest", 2);
        mat.setKeyword("_ALPHATEST_ON", blendMode == EBlendMode::EBM_Clip);
        mat.setQueue(2000);
    } else {
        mat.tags["Queue"] = "Transparent";
        mat.tags["RenderType"] = "Transparent";
        mat.setInt("_ZTest", static_cast<int>(zTest));
        mat.setInt("_ZWriteMode", 0);
        mat.disableKeyword("_ALPHATEST_ON");
        mat.setQueue(3000);
    }
    // Without a data object both keywords stay as the base material has them.
    if (particle_data) {
        mat.setKeyword("_USE_MASK", particle_data->hasTexture(DataBase::ETexType::ETT_Mask));
        mat.setKeyword("_USE_DISSOLVE", particle_data->hasTexture(DataBase::ETexType::ETT_Disslove));
    }
    mat.setFloat("_BlendMode", static_cast<float>(blendMode));
    mat.setInt("_SrcMode", source);
    mat.setInt("_DstMode", destination);
}

// Puts a new object with default parameters in place of the old one, or null for EET_ALL. It has
// no block yet.
void Setter::initMaterialObject() { particle_data = createParticleDataObj(); }

std::shared_ptr<DataBase> Setter::createParticleDataObj() const {
    switch (_effectType) {
        case EEffecType::EET_Normal: return std::make_shared<Normal>();
        case EEffecType::EET_Fresnel: return std::make_shared<Fresnel>();
        case EEffecType::EET_DissovleEdge: return std::make_shared<DissovleEdge>();
        default: return nullptr;
    }
}

void Setter::initShaderIds() {
    if (particle_data) particle_data->init();
}

void describe(base::TypeBuilder<Setter::EEffecType>& type) {
    OVIX_VALUES(type, Setter::EEffecType, EET_ALL, EET_Normal, EET_Fresnel, EET_DissovleEdge);
}

void describe(base::TypeBuilder<Setter::EBlendMode>& type) {
    OVIX_VALUES(type, Setter::EBlendMode, EBM_Add, EBM_Blend, EBM_Clip, EBM_opaque);
}

void describe(base::TypeBuilder<Setter::ECullingMode>& type) {
    OVIX_VALUES(type, Setter::ECullingMode, ECM_Off, ECM_Fron, ECM_Back);
}

void describe(base::TypeBuilder<Setter::EZTestMode>& type) { OVIX_VALUES(type, Setter::EZTestMode, EZTM_On, EZTM_Off); }

void describe(base::TypeBuilder<EffectObject::ERotType>& type) {
    OVIX_VALUES(type, EffectObject::ERotType, ERT_Scale, ERT_Rot);
}

void DataBase::describe(base::TypeBuilder<DataBase>& type) { type.extends<base::Object>(); }

void Normal::describe(base::TypeBuilder<Normal>& type) {
    type.extends<DataBase>();
    OVIX_FIELDS(type, Normal, u_speed, v_speed, mainTex, main_tex_st, main_tex_wrapMode, maskTex, mask_tex_st,
                mask_tex_wrapMode, dissolveTex, dissolve_tex_st, dissolve_tex_wrapMode, strength, color, use_dissolve,
                use_UV1, alphaOffset);
}

void Fresnel::describe(base::TypeBuilder<Fresnel>& type) {
    type.extends<DataBase>();
    OVIX_FIELDS(type, Fresnel, mainTex, main_tex_st, color, main_tex_wrapMode, _fresnel_color, _ramp_color,
                useFresnelAlpha, alphaRange);
}

void DissovleEdge::describe(base::TypeBuilder<DissovleEdge>& type) {
    type.extends<DataBase>();
    OVIX_FIELDS(type, DissovleEdge, mainTex, main_tex_st, main_tex_wrapMode, color, strength, dissolveTex,
                dissolve_tex_st, dissolve_tex_wrapMode, dissolve_value, dissolve_tag, Spread, edge_color,
                edge_color_strength, edge_color_width, alpha_clip, mask_value);
}

// The block, the components found and _cur_effectType are left out, as initData and updateRender
// fill them at run time.
void Setter::describe(base::TypeBuilder<Setter>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, Setter, _effectType, _blendMode, _cullMode, _zTestMode, particle_data);
}

void EffectObject::describe(base::TypeBuilder<EffectObject>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, EffectObject, eRotType);
}

}  // namespace ovix::particle
