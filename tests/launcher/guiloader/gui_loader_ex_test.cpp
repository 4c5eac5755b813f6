#include "launcher/guiloader/gui_loader_ex.h"
#include "host/gfx/shader_library.h"
#include "host/gui/loader.h"
#include "host/gui/skeletal.h"
#include "launcher/bridges/ui_asset_mgr_bridge.h"
#include "launcher/types.h"
#include "support/resource/facade_fixture.h"
#include "support/tiny_png.h"

namespace {

/// The game's images in a resource package behind the facade, with the image loader of the hot-update code in place.
struct GuiImages : support::FacadeFixture {
    void SetUp() override {
        ovix::launcher::registerTypes();
        builder.addBundle("ui_img", {{"Assets/data/UIImg/icon.png", support::redPng(2)},
                                     {"Assets/data/UIImg/wide.png", support::redPng(3)},
                                     {"Assets/data/UIImg/note.bytes", base::toBytes(std::string_view("no image"))}});
        builder.addBundle("ui_anim", {{"Assets/data/ui/hero/hero.skel.bytes",
                                       base::toBytes(std::string_view(R"({"animations": ["idle", "animation"]})"))},
                                      {"Assets/data/ui/hero/hero.atlas.txt",
                                       base::toBytes(std::string_view("hero.png\nsize: 2,1\nbody\n  xy: 0, 0\n"))},
                                      {"Assets/data/ui/hero/hero.png", support::redPng(2)},
                                      {"Assets/data/ui/bad/bad.skel.bytes", base::toBytes(std::string_view("[]"))},
                                      {"Assets/data/ui/bad/bad.atlas.txt", base::toBytes(std::string_view("x.png\n"))},
                                      {"Assets/data/ui/bad/bad.png", support::redPng(2)}});
        publishAndStartFacade();
        ILBridge::UIAssetMgrBridge::initUI();
        // The skeleton shader is a built-in file in an application; here it is known by name.
        host::gfx::ShaderLibrary<host::gfx::Shader>::instance().add(host::makeAsset<host::gfx::Shader>(
            host::gfx::ShaderDefinition{.name = "GUI/Skeleton", .passes = {host::gfx::ShaderPass()}, .isBlank = true}));
    }

    static int shownWidth(const host::gui::Loader& loader) {
        return loader.texture() && loader.texture()->texture ? loader.texture()->texture->width() : 0;
    }
    bool settled(const host::gui::Loader& loader) {
        return runUntil([&] { return loader.texture() || loader.loadFailed(); });
    }
};

TEST_F(GuiImages, AddressesNameTheGamesImagesAndBadOnesFail) {
    const std::shared_ptr<host::gui::Loader> loader = host::gui::newLoader();
    ASSERT_TRUE(std::dynamic_pointer_cast<GuiExt::TextureLoaderEx>(loader)) << "registered by initUI";

    loader->setUrl("icon");  // ".png" is added.
    ASSERT_TRUE(settled(*loader));
    EXPECT_EQ(shownWidth(*loader), 2);
    EXPECT_FALSE(loader->loadFailed());

    loader->setUrl("absent.png");
    EXPECT_TRUE(loader->loadFailed()) << "told before any request";
    EXPECT_FALSE(loader->texture());

    loader->setUrl("note.bytes");
    ASSERT_TRUE(settled(*loader));
    EXPECT_TRUE(loader->loadFailed()) << "an object that is no image";

    loader->setUrl("/static/absent.png");
    EXPECT_TRUE(loader->loadFailed()) << "the toolkit's own loading, which finds nothing here";
}

TEST_F(GuiImages, OnlyTheLatestAddressCountsWhenItChangesDuringALoad) {
    const std::shared_ptr<host::gui::Loader> loader = host::gui::newLoader();
    loader->setUrl("icon");
    loader->setUrl("wide");
    ASSERT_TRUE(settled(*loader));
    runFrames(5);
    EXPECT_EQ(shownWidth(*loader), 3) << "the older completion does not replace the newer image";

    loader->setUrl("icon");
    loader->setUrl("absent");
    EXPECT_TRUE(loader->loadFailed());
    runFrames(5);
    EXPECT_TRUE(loader->loadFailed()) << "the older completion does not undo the failure";
    EXPECT_FALSE(loader->texture());

    loader->setUrl("wide");
    loader->dispose();
    runFrames(5);
    EXPECT_FALSE(loader->texture()) << "nothing lands on a disposed loader";
}

std::shared_ptr<const host::gui::Loader3D::ContentItem> item(std::string file) {
    return std::make_shared<host::gui::Loader3D::ContentItem>(host::gui::Loader3D::ContentItem{std::move(file)});
}

TEST_F(GuiImages, ASkeletalAnimationIsBuiltOncePerLoadAndFreedWithItsLoader) {
    const std::shared_ptr<host::gui::Loader3D> first = host::gui::newLoader3D();
    const auto* ex = dynamic_cast<GuiExt::Loader3DEx*>(first.get());
    ASSERT_TRUE(ex) << "registered by initUI";
    first->setSize(100, 40);
    first->setContentItem(item(R"(Assets\data\ui\hero\hero.skel.bytes)"));
    ASSERT_TRUE(runUntil([&] { return bool(ex->animation()); }));
    const host::Ref<host::gui::SkeletonAnimation> playing =
        ex->animation()->getComponent<host::gui::SkeletonAnimation>();
    ASSERT_TRUE(playing);
    EXPECT_EQ(playing->playing(), "animation");
    EXPECT_EQ(first->wrapTarget(), ex->animation());
    EXPECT_EQ(first->content()->transform().localPosition(), (host::Vec3{50, -20, 0}));

    // The three files are in now, so each completion comes at once: still one animation.
    const std::shared_ptr<host::gui::Loader3D> second = host::gui::newLoader3D();
    second->setContentItem(item("Assets/data/ui/hero/hero.skel.bytes"));
    runFrames(2);
    EXPECT_EQ(second->content()->transform().children().size(), 1u);

    first->setContentItem(item("Assets/data/ui/hero/hero.skel.bytes"));  // A new load frees the old animation.
    ASSERT_TRUE(runUntil([&] { return bool(ex->animation()); }));
    runFrames(2);
    EXPECT_EQ(first->content()->transform().children().size(), 1u);
    EXPECT_EQ(first->content()->transform().localPosition(), (host::Vec3{50, -20, 0})) << "moved the first time only";

    const host::Ref<host::SceneObject> shown = ex->animation();
    first->dispose();
    runFrames(2);
    EXPECT_FALSE(shown) << "freed with its loader";
}

TEST_F(GuiImages, AMissingOrBrokenSkeletonBuildsNothing) {
    for (const std::string file : {"Assets/data/ui/none/none.skel.bytes", "Assets/data/ui/bad/bad.skel.bytes"}) {
        SCOPED_TRACE(file);
        const std::shared_ptr<host::gui::Loader3D> loader = host::gui::newLoader3D();
        loader->setContentItem(item(file));
        runFrames(30);
        EXPECT_FALSE(dynamic_cast<GuiExt::Loader3DEx&>(*loader).animation());
        EXPECT_TRUE(loader->content()->transform().children().empty());
    }
}

}  // namespace
