/*
 * Creates effect objects through EffectSetterEx and checks which material their renderer ends up
 * with and which values reach its property block. The fixture installs a stub resource provider,
 * starts the effect system and supplies base materials for two kinds. An effect takes a variant of
 * its kind's base, shared through a cache with effects of equal state, while its own textures and
 * numbers go into the block. Other tests cover a missing base, set-up before the start, copying,
 * and image flashes, which write to their material directly.
 */
#include "render/scene/effect_setter_ex.h"

#include "base/module.h"
#include "host/gfx/sprite.h"
#include "render/scene/image_flash_effects.h"
#include "render/scene/material_anims.h"
#include "render/types.h"
#include "resource/tools/stub_provider.h"

namespace ovix::particle {
namespace {

using host::Ref;
using host::gfx::Material;
using Setter = EffectSetterEx;

// Members are initialised before the constructor body runs, so the stub provider is in place when
// the effect system starts and the base materials are delivered.
class EffectMaterials : public support::GfxTest {
protected:
    EffectMaterials() {
        render::registerTypes();
        Setter::initEffectSys();
        // Only these two kinds get a base material. The test for a missing base relies on
        // DissovleEdge having none.
        for (const std::string name : {"normal", "fresnel"}) {
            auto base = support::makeMaterial();
            // The name carries over to the variants, which lets tests recognise the base a variant
            // was made from.
            base->setName(name);
            provider->finish(Setter::s_basePath + name + ".mat", base);
        }
    }

    /// An effect object with a renderer whose material is `original`.
    Ref<Setter> effect(Setter::EEffecType kind, std::shared_ptr<DataBase> data = nullptr,
                       Setter::EBlendMode blend = Setter::EBlendMode::EBM_Blend) {
        auto renderer = support::makeObject("effect", original);
        renderer->sceneObject().addComponent<host::gfx::ParticleSystem>();
        // The fields are filled in the callback, before the frame run below lets the component
        // start and choose its material from them.
        auto setter = renderer->sceneObject().addComponent<Setter>([&](Setter& self) {
            self._effectType = kind;
            self._blendMode = blend;
            self.particle_data = std::move(data);
        });
        runFrames();
        return setter;
    }

    static Ref<Material> material(const Ref<Setter>& setter) { return setter->renderer()->material(); }

    std::shared_ptr<support::StubProvider> provider = support::StubProvider::install();
    Ref<Material> original = support::makeMaterial();
};

TEST_F(EffectMaterials, EffectsOfOneStateShareAVariantWithItsBlendState) {
    const auto first = effect(Setter::EEffecType::EET_Normal, std::make_shared<Normal>());
    // A second data object with the same content: sharing has to depend on the resulting state and
    // not on the data being the same object.
    const auto second = effect(Setter::EEffecType::EET_Normal, std::make_shared<Normal>());
    const Ref<Material> shared = material(first);
    ASSERT_TRUE(shared);
    EXPECT_EQ(material(second), shared);
    EXPECT_NE(shared, original);
    EXPECT_EQ(shared->name(), "normal");
    EXPECT_EQ(shared->getInt("_SrcMode"), 5);
    EXPECT_EQ(shared->getInt("_DstMode"), 10);
    EXPECT_EQ(shared->getInt("_ZTest"), 4);
    EXPECT_EQ(shared->getInt("_ZWriteMode"), 0);
    EXPECT_EQ(shared->queue(), 3000);
    EXPECT_EQ(shared->tags.at("Queue"), "Transparent");
    EXPECT_FALSE(shared->hasKeyword("_USE_MASK"));
    // The component has switched itself off once its work was applied.
    EXPECT_FALSE(first->enabled());

    // Only the blend mode differs from the first two effects, which is enough to need another
    // variant. Its depth state, keyword, queue and tag all change with it.
    const auto clipped =
        effect(Setter::EEffecType::EET_Normal, std::make_shared<Normal>(), Setter::EBlendMode::EBM_Clip);
    const Ref<Material> clip = material(clipped);
    EXPECT_NE(clip, shared);
    EXPECT_EQ(clip->getInt("_ZTest"), 2);
    EXPECT_EQ(clip->getInt("_ZWriteMode"), 1);
    EXPECT_TRUE(clip->hasKeyword("_ALPHATEST_ON"));
    EXPECT_EQ(clip->queue(), 2000);
    EXPECT_EQ(clip->tags.at("RenderType"), "Opaque");

    // A kind that does not say counts as having both textures.
    const auto fresnel = effect(Setter::EEffecType::EET_Fresnel, std::make_shared<Fresnel>());
    EXPECT_TRUE(material(fresnel)->hasKeyword("_USE_MASK"));
    EXPECT_TRUE(material(fresnel)->hasKeyword("_USE_DISSOLVE"));

    // Empties the cache without touching the materials that renderers still use. The next effect
    // of the same state finds no entry and gets a new variant, so it no longer shares with the
    // earlier ones.
    Setter::clearEffectCache();
    EXPECT_TRUE(shared);  // Still in use.
    EXPECT_NE(material(effect(Setter::EEffecType::EET_Normal, std::make_shared<Normal>())), shared);
}

// The two results of an update are independent: when the base cannot be loaded the material stays
// as it was and the path is logged, but the block still receives the effect's values.
TEST_F(EffectMaterials, AMissingBaseMaterialKeepsTheRenderersAndStillWritesTheBlock) {
    auto data = std::make_shared<DissovleEdge>();
    data->dissolve_value = 0.25f;
    const auto setter = effect(Setter::EEffecType::EET_DissovleEdge, data);
    EXPECT_EQ(material(setter), original);
    EXPECT_THAT(
        errors(),
        testing::Contains(testing::HasSubstr("未找到材质文件:Assets/_res/msic/effect/materials/dissovle_edge.mat")));
    EXPECT_EQ(setter->renderer()->block().getFloat("_dissolve_value"), 0.25f);
}

TEST_F(EffectMaterials, TheDefaultKindKeepsItsMaterialAlsoWhenTheEditorSelects) {
    const auto setter = effect(Setter::EEffecType::EET_ALL);
    // The handlers are called by hand after a changed blend mode. For this kind they must neither
    // swap the material nor log a missing one.
    setter->_blendMode = Setter::EBlendMode::EBM_Add;
    setter->onBlendModeSelect();
    setter->onCullingSelect();
    setter->onZTestSelect();
    EXPECT_EQ(material(setter), original);
    EXPECT_THAT(errors(), testing::IsEmpty());
}

TEST_F(EffectMaterials, GameCodeMaySetUpTheRendererBeforeTheEffectStarts) {
    auto renderer = support::makeObject("effect", original);
    // An inactive object keeps the component from starting, so updateRender() has to do the
    // preparation itself. The effect() helper would not do here, as it runs frames.
    renderer->sceneObject().setActive(false);
    const auto setter = renderer->sceneObject().addComponent<Setter>(
        [](Setter& self) { self._effectType = Setter::EEffecType::EET_Normal; });
    setter->updateRender();
    ASSERT_TRUE(setter->props());
    EXPECT_NE(material(setter), original);
    EXPECT_EQ(material(setter)->name(), "normal");
}

TEST_F(EffectMaterials, EachKindWritesItsTexturesUnderItsOwnNames) {
    auto texture = host::makeAsset<host::gfx::PixelTexture>(64, 32);
    auto whole = host::makeAsset<host::gfx::Sprite>(texture);
    auto inset = host::makeAsset<host::gfx::Sprite>(texture);
    // On a texture of 64 by 32 these insets leave (64 - 32) / 64 = 0.5 of the width and (32 - 16)
    // / 32 = 0.5 of the height, starting at 16 / 64 = 0.25 and 8 / 32 = 0.25. The rect holds the
    // size first and then the offset. A sprite without insets gives (1, 1, 0, 0).
    inset->insets = {16, 8, 16, 8};

    auto normal = std::make_shared<Normal>();
    normal->dissolveTex = whole;
    normal->mainTex = inset;
    const auto normalEffect = effect(Setter::EEffecType::EET_Normal, normal);
    const auto& block = normalEffect->renderer()->block();
    // The dissolve texture has one name for the Normal kind and another for DissovleEdge, and each
    // block must lack the other's name. The name of the rect does not follow that of the texture
    // here.
    EXPECT_EQ(block.getTexture("_rongjieTex"), texture.get());
    EXPECT_THAT(block.getVector("_dissolve_tex_rect"), support::IsNear(host::Vec4(1, 1, 0, 0)));
    EXPECT_THAT(block.getVector("_main_tex_rect"), support::IsNear(host::Vec4(0.5f, 0.5f, 0.25f, 0.25f)));
    EXPECT_FALSE(block.has("_mask"));
    EXPECT_FALSE(block.has("_dissolve_tex"));
    // The keywords follow the textures that are set: there is a dissolve texture but no mask.
    EXPECT_TRUE(material(normalEffect)->hasKeyword("_USE_DISSOLVE"));
    EXPECT_FALSE(material(normalEffect)->hasKeyword("_USE_MASK"));

    auto edge = std::make_shared<DissovleEdge>();
    edge->dissolveTex = whole;
    const auto edgeEffect = effect(Setter::EEffecType::EET_DissovleEdge, edge);
    EXPECT_EQ(edgeEffect->renderer()->block().getTexture("_dissolve_tex"), texture.get());
    EXPECT_FALSE(edgeEffect->renderer()->block().has("_rongjieTex"));
}

TEST_F(EffectMaterials, ACopiedEffectCarriesACopyOfItsData) {
    auto data = std::make_shared<DissovleEdge>();
    data->edge_color_width = 0.5f;
    // This local hides the fixture's material of the same name. The template stays inactive, so
    // its data is copied before any effect has started.
    auto original = host::SceneObject::create("template");
    original->setActive(false);
    original->addComponent<Setter>([&](Setter& self) {
        self._effectType = Setter::EEffecType::EET_DissovleEdge;
        self.particle_data = data;
    });
    const auto copy = host::instantiate(original)->getComponent<Setter>();
    // The cast checks that the copy keeps the derived type and not just the base part. A different
    // pointer with the same width shows that template and copy do not share their data.
    const auto copied = std::dynamic_pointer_cast<DissovleEdge>(copy->particle_data);
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, data);
    EXPECT_EQ(copied->edge_color_width, 0.5f);
    EXPECT_EQ(copy->_effectType, Setter::EEffecType::EET_DissovleEdge);
}

TEST_F(EffectMaterials, ImageFlashesWriteIntoTheirMaterialAndHandItToTheImage) {
    auto object = host::SceneObject::create("flash");
    auto image = object->addComponent<host::ui::RawImage>();
    auto flash = object->addComponent<BlackWhiteFlash>([&](BlackWhiteFlash& self) {
        // The flash writes to this very material and not to a property block, so the values can be
        // read back from it after one frame.
        self.SobelOutlineMaterial = original;
        self.Flash = true;
        self.Contrast = 0.5f;
    });
    runFrames();
    EXPECT_EQ(original->getFloat("_Flash"), 1);
    EXPECT_EQ(original->getFloat("_Contrast"), 0.5f);
    EXPECT_EQ(image->material(), original.get());
    EXPECT_EQ(flash->GetCurrentMaterial(), nullptr);  // Nothing registers instances while playing.
    // Scenes name them without a namespace.
    EXPECT_EQ(base::findType("BlackWhiteFlash"), &base::typeOf<BlackWhiteFlash>());
    EXPECT_EQ(base::findType("FlashChange"), &base::typeOf<FlashChange>());
}

}  // namespace
}  // namespace ovix::particle
