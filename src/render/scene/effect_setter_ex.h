#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/object.h"
#include "base/ordered_map.h"
#include "host/gfx/particle_system.h"
#include "host/gfx/renderer.h"
#include "host/gfx/sprite.h"
#include "host/scene/behaviour.h"
#include "resource/core/asset.h"

namespace ovix::particle {

/// The parameters of one kind of effect, written into the property block that it shares with its setter. Each kind
/// resolves its own shader names once. Stored with the setter, as its own class. Main thread.
class DataBase : public base::Object {
public:
    enum class ETexType { ETT_Main = 0, ETT_Mask = 1, ETT_Disslove = 2 };

    void setMaterialPropBlock(std::shared_ptr<host::gfx::PropertyBlock> prop) { _props = std::move(prop); }
    /// The sprite's visible area in its texture, as (scale x, scale y, offset x, offset y).
    static host::Vec4 getSpreiteRect(const host::gfx::Sprite& sprite);
    static host::Vec2 getSpriteScale(const host::gfx::Sprite&) { return {1, 1}; }

    virtual void init() {}
    virtual void update() { setMaterialData(); }
    virtual void destroy() {}
    virtual void setMaterialData() {}
    /// Whether the data has such a texture; a kind that does not say has them all.
    virtual bool hasTexture(ETexType) const { return true; }

    static void describe(base::TypeBuilder<DataBase>& type);

protected:
    /// Writes a present sprite's wrap flag, rectangle and texture.
    void writeSprite(const host::Ref<host::gfx::Sprite>& sprite, bool wrapMode, host::gfx::PropertyId wrapId,
                     host::gfx::PropertyId rectId, host::gfx::PropertyId textureId) const;

    std::shared_ptr<host::gfx::PropertyBlock> _props;
};

/// "ST" vectors are (scale x, scale y, offset x, offset y).
class Normal final : public DataBase {
public:
    float u_speed = 0, v_speed = 0;
    host::Ref<host::gfx::Sprite> mainTex;
    host::Vec4 main_tex_st{1, 1, 0, 0};
    bool main_tex_wrapMode = false;
    host::Ref<host::gfx::Sprite> maskTex;
    host::Vec4 mask_tex_st{1, 1, 0, 0};
    bool mask_tex_wrapMode = false;
    host::Ref<host::gfx::Sprite> dissolveTex;
    host::Vec4 dissolve_tex_st{1, 1, 0, 0};
    bool dissolve_tex_wrapMode = false;
    float strength = 1;
    host::Color color{1, 1, 1, 1};
    bool use_dissolve = false, use_UV1 = false;
    float alphaOffset = 0;

    void init() override;
    void update() override { setMaterialData(); }
    void setMaterialData() override;
    bool hasTexture(ETexType type) const override;

    static void describe(base::TypeBuilder<Normal>& type);
};

class Fresnel final : public DataBase {
public:
    host::Ref<host::gfx::Sprite> mainTex;
    host::Vec4 main_tex_st{1, 1, 0, 0};
    host::Color color{1, 1, 1, 1};
    bool main_tex_wrapMode = false;
    host::Color _fresnel_color{1, 1, 1, 1}, _ramp_color{1, 1, 1, 1};
    bool useFresnelAlpha = false;
    float alphaRange = 1;

    void init() override;
    void update() override { setMaterialData(); }
    void setMaterialData() override;

    static void describe(base::TypeBuilder<Fresnel>& type);
};

class DissovleEdge final : public DataBase {
public:
    host::Ref<host::gfx::Sprite> mainTex;
    host::Vec4 main_tex_st{1, 1, 0, 0};
    bool main_tex_wrapMode = false;
    host::Color color{1, 1, 1, 1};
    float strength = 1;
    host::Ref<host::gfx::Sprite> dissolveTex;
    host::Vec4 dissolve_tex_st{1, 1, 0, 0};
    bool dissolve_tex_wrapMode = false;
    float dissolve_value = 0.5f;
    bool dissolve_tag = false;
    float Spread = 0;
    host::Color edge_color{1, 1, 1, 1};
    float edge_color_strength = 2;
    float edge_color_width = 0.04705883f;
    float alpha_clip = 0.5f;
    float mask_value = 1.09f;

    void init() override;
    void update() override { setMaterialData(); }
    void setMaterialData() override;

    static void describe(base::TypeBuilder<DissovleEdge>& type);
};

/// Gives a particle effect a material variant shared by every effect of the same kind, blend mode, culling, masks and
/// depth test, and writes the effect's own parameters into its renderer's property block. It works once at start,
/// then disables itself; in the editor it works again whenever a value changes.
///
/// The variants are copies of three base materials, which `initEffectSys` preloads at start-up and which stay loaded.
/// The variant cache is process-wide and owns the variants. Main thread.
class EffectSetterEx final : public host::Behaviour {
public:
    enum class EEffecType { EET_ALL = 0, EET_Normal = 1, EET_Fresnel = 2, EET_DissovleEdge = 4 };
    enum class EBlendMode { EBM_Add = 0, EBM_Blend = 1, EBM_Clip = 2, EBM_opaque = 3 };
    /// Handed to the shader as its cull mode.
    enum class ECullingMode { ECM_Off = 0, ECM_Fron = 1, ECM_Back = 2 };
    /// Handed to the shader as its depth compare function: less-or-equal, always.
    enum class EZTestMode { EZTM_On = 4, EZTM_Off = 8 };

    static constexpr const char* s_basePath = "Assets/_res/msic/effect/materials/";

    EEffecType _effectType = EEffecType::EET_ALL;
    EEffecType _cur_effectType = EEffecType::EET_ALL;  ///< Taken at start.
    EBlendMode _blendMode = EBlendMode::EBM_Blend;
    ECullingMode _cullMode = ECullingMode::ECM_Off;
    EZTestMode _zTestMode = EZTestMode::EZTM_On;
    std::shared_ptr<DataBase> particle_data;

    /// Requests the three base materials, and keeps them loaded until the next call. The launcher calls it once at
    /// start-up.
    static void initEffectSys();
    static void proloadMaterialFile(EEffecType matType);
    /// Defined for the three kinds only; throws OutOfRangeError for any other.
    static std::string getMaterialFileName(EEffecType effType);
    /// Forgets the variants. Renderers keep the ones they use.
    static void clearEffectCache();

    void initData();
    void initProp() { _props = std::make_shared<host::gfx::PropertyBlock>(); }
    void UpdateMaterialObject();
    void updateRender();
    void updateData();
    /// The variant, or null when the base material is not loaded.
    host::Ref<host::gfx::Material> findMaterial(EEffecType matType, EBlendMode blend, ECullingMode cull,
                                                EZTestMode zTest);
    /// A copy of the base material, or null, which is logged.
    host::Ref<host::gfx::Material> loadMaterial(const std::string& matName);
    void updateBlendMode(host::gfx::Material& mat, EBlendMode blendMode, EZTestMode zTest) const;

    // Editor selection callbacks.
    void onBlendModeSelect() { selectVariant(); }
    void onCullingSelect() { selectVariant(); }
    void onZTestSelect() { selectVariant(); }
    void onEffectSelect() {}
    void initMaterialObject();
    void initShaderIds();
    /// The editor's validation hook.
    void onValidate() { updateData(); }

    const std::shared_ptr<host::gfx::PropertyBlock>& props() const { return _props; }
    const host::Ref<host::gfx::Renderer>& renderer() const { return _render; }

    static void describe(base::TypeBuilder<EffectSetterEx>& type);

private:
    void onFirstFrame() override { initData(); }
    void selectVariant();
    std::shared_ptr<DataBase> createParticleDataObj() const;

    std::shared_ptr<host::gfx::PropertyBlock> _props;
    host::Ref<host::gfx::ParticleSystem> _particle;
    host::Ref<host::gfx::Renderer> _render;
    resource::AssetPtr _matAsset;  ///< Of the last base-material load.
};

/// Tells the launcher's effect adapter how an effect may be transformed.
class EffectObject final : public host::Behaviour {
public:
    enum class ERotType { ERT_Scale = 0, ERT_Rot = 1 };

    ERotType eRotType = ERotType::ERT_Rot;

    static void describe(base::TypeBuilder<EffectObject>& type);
};

class EffectUtils {};

void describe(base::TypeBuilder<EffectSetterEx::EEffecType>& type);
void describe(base::TypeBuilder<EffectSetterEx::EBlendMode>& type);
void describe(base::TypeBuilder<EffectSetterEx::ECullingMode>& type);
void describe(base::TypeBuilder<EffectSetterEx::EZTestMode>& type);
void describe(base::TypeBuilder<EffectObject::ERotType>& type);

}  // namespace ovix::particle
