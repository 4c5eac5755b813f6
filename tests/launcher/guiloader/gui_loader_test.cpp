#include <thread>

#include "common/core/job_dispatcher.h"
#include "host/assets/asset.h"
#include "host/gfx/texture.h"
#include "host/gui/package.h"
#include "launcher/bridges/ui_asset_mgr_bridge.h"
#include "launcher/guiloader/ui_asset_mgr.h"
#include "launcher/guiloader/ui_loader.h"
#include "launcher/types.h"
#include "resource/core/asset.h"
#include "support/resource/facade_fixture.h"
#include "support/tiny_png.h"

namespace {

using GuiExt::PackageLoader;
using GuiExt::UIAsset;
using GuiExt::UIAssetMgr;
using GuiExt::UILoaderMgr;

std::string description(const std::string& name, const std::vector<std::string>& needs, const std::string& atlas) {
    std::string dependencies;
    for (const std::string& need : needs)
        dependencies += std::string(dependencies.empty() ? "" : ", ") + R"({"id": "x", "name": ")" + need + R"("})";
    const std::string items = atlas.empty() ? "" : R"({"type": 4, "file": ")" + atlas + R"("})";
    return R"({"name": ")" + name + R"(", "id": ")" + name + R"(1", "dependencies": [)" + dependencies +
           R"(], "items": [)" + items + R"(], "components": {}})";
}

/// GUI packages in a resource package behind the facade: A needs B and an atlas that is not there; B needs A when
/// `cycle`; C needs D; E has an atlas that is there.
struct GuiLoaders : support::FacadeFixture {
    void start(bool cycle) {
        ovix::launcher::registerTypes();
        builder.addBundle(
            "ui_gui",
            {{"Assets/data/ui/A_gui.bytes", base::toBytes(description("A", {"B"}, "A_atlas0.png"))},
             {"Assets/data/ui/B_gui.bytes",
              base::toBytes(description("B", cycle ? std::vector<std::string>{"A"} : std::vector<std::string>{}, ""))},
             {"Assets/data/ui/C_gui.bytes", base::toBytes(description("C", {"D"}, ""))},
             {"Assets/data/ui/D_gui.bytes", base::toBytes(description("D", {}, ""))},
             {"Assets/data/ui/E_gui.bytes", base::toBytes(description("E", {}, "E_atlas0.png"))},
             {"E_atlas0.png", support::redPng(3)},
             {"Assets/data/font/title.ttf", base::toBytes(std::string_view("font bytes"))}});
        publishAndStartFacade();
        ILBridge::UIAssetMgrBridge::initUI();
    }

    static std::shared_ptr<PackageLoader> root(const std::string& name) {
        auto loader = std::make_shared<PackageLoader>();
        loader->pkgName = name;
        loader->packPath = "Assets/data/ui/" + name;
        loader->url = loader->packPath + "_gui.bytes";
        loader->typeName = "pkg";
        loader->type = ILBridge::UIAssetMgrBridge::assetTypeOf("pkg");
        UILoaderMgr::Instance().addLoader(loader);
        return loader;
    }
};

TEST_F(GuiLoaders, PackagesThatNeedEachOtherLoadOnceAndCallBackOnce) {
    start(true);
    const auto a = root("A");
    int done = 0;
    a->preLoadFile([&] { ++done; });
    ASSERT_TRUE(runUntil([&] { return done > 0; }));
    runFrames(5);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(host::gui::Package::getByName("A"));
    EXPECT_TRUE(host::gui::Package::getByName("B"));
    const auto b = UILoaderMgr::Instance().getLoader("B");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->loads().size(), 1u) << "B takes up the A that is already registered";
    EXPECT_EQ(b->loads()[0], a);
    EXPECT_TRUE(UILoaderMgr::Instance().getLoader("A_atlas0.png"));
    EXPECT_EQ(a->assets().size(), 1u);
    EXPECT_EQ(UIAssetMgr::Instance().getUIAsset("Assets/data/ui/A_gui.bytes", false), a->assets()[0]);

    // The cycle holds itself until it is broken.
    a->clear();
    b->clear();
}

TEST_F(GuiLoaders, AnAddedPackageReadsItsAtlasThroughTheResourceCallback) {
    start(false);
    const auto e = root("E");
    bool done = false;
    e->preLoadFile([&] { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    const auto package = host::gui::Package::getByName("E");
    ASSERT_TRUE(package);
    const auto atlas =
        package->loadItem(package->items().at(0), base::typeOf<host::gfx::Texture>()).as<host::gfx::Texture>();
    ASSERT_TRUE(atlas) << "the toolkit asks the loaders' cache for the atlas";
    EXPECT_EQ(atlas->width(), 3);

    auto destroyMethod = host::gui::Package::DestroyMethod::Destroy;
    EXPECT_TRUE(
        GuiExt::ActionHelper::LoadResource("E_atlas0", ".png", base::typeOf<host::gfx::Texture>(), destroyMethod));
    EXPECT_EQ(destroyMethod, host::gui::Package::DestroyMethod::None) << "the resource system owns it";

    base::Multicast<> clicked;
    int clicks = 0;
    GuiExt::ActionHelper::Add(clicked, [&] { ++clicks; });
    clicked();
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiLoaders, TheBridgeAsksForTheKindOfAssetThatItsTypeNameSays) {
    start(false);
    struct Case {
        const char* path;
        const char* typeName;
        const base::Type* wanted;
    };
    for (const Case& each : {
             Case{"Assets/data/ui/D_gui.bytes", "pkg", &base::typeOf<host::TextAsset>()},
             Case{"Assets/data/font/title.ttf", "fnt", &base::typeOf<host::FontAsset>()},
             Case{"E_atlas0.png", "img", &base::typeOf<host::gfx::Texture>()},
             Case{"Assets/data/ui/C_gui.bytes", "other", &base::typeOf<host::TextAsset>()},
         }) {
        std::shared_ptr<UIAsset> done;
        const auto asset = ILBridge::UIAssetMgrBridge::loadUIAsset(each.path, "", 0, each.typeName, "",
                                                                   [&](const auto& loaded) { done = loaded; });
        ASSERT_TRUE(runUntil([&] { return done != nullptr; })) << each.typeName;
        ASSERT_EQ(done, asset);
        const host::Ref<host::Object> object = asset->assetRef->GetObject();
        ASSERT_TRUE(object) << each.typeName;
        EXPECT_TRUE(each.wanted->isAssignableFrom(base::deref(object->findDynamicType(), "type"))) << each.typeName;
        EXPECT_EQ(asset->typeName, each.typeName);
    }
}

TEST_F(GuiLoaders, DroppingARootWithoutACycleReleasesItsPackages) {
    start(false);
    auto c = root("C");
    bool done = false;
    c->preLoadFile([&] { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    ASSERT_TRUE(host::gui::Package::getByName("C"));
    ASSERT_TRUE(host::gui::Package::getByName("D"));

    c = nullptr;
    runFrames(2);
    EXPECT_FALSE(host::gui::Package::getByName("C"));
    EXPECT_FALSE(host::gui::Package::getByName("D"));
    EXPECT_FALSE(UILoaderMgr::Instance().getLoader("C"));
    EXPECT_FALSE(UILoaderMgr::Instance().getLoader("D"));
    EXPECT_FALSE(UIAssetMgr::Instance().getUIAsset("Assets/data/ui/C_gui.bytes", false));
}

TEST_F(GuiLoaders, RequestsShareOneLoadAndAFailedOneStillAnswers) {
    start(false);
    std::vector<std::string> order;
    auto& cache = UIAssetMgr::Instance();
    const auto first = cache.loadUIAsset("Assets/data/ui/D_gui.bytes", "", nullptr, "pkg", "D",
                                         [&](const auto&) { order.push_back("first"); });
    const auto second = cache.loadUIAsset("Assets/data/ui/D_gui.bytes", "", nullptr, "pkg", "D",
                                          [&](const auto&) { order.push_back("second"); });
    EXPECT_EQ(first, second);
    ASSERT_TRUE(runUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    cache.loadUIAsset("Assets/data/ui/D_gui.bytes", "", nullptr, "pkg", "D",
                      [&](const auto&) { order.push_back("late"); });
    EXPECT_EQ(order.back(), "late") << "a loaded asset answers before the call returns";

    int failed = 0;
    const auto missing =
        cache.loadUIAsset("Assets/data/ui/none_gui.bytes", "", nullptr, "pkg", "none", [&](const auto&) { ++failed; });
    ASSERT_TRUE(runUntil([&] { return failed == 1; }));
    cache.loadUIAsset("Assets/data/ui/none_gui.bytes", "", nullptr, "pkg", "none", [&](const auto&) { ++failed; });
    EXPECT_EQ(failed, 2) << "a failed load answers a later request at once";
}

TEST_F(GuiLoaders, AnOldAssetSparesTheEntryAndPackageOfANewerOne) {
    start(false);
    ovix::JobDispatcher::Initialize();
    auto& cache = UIAssetMgr::Instance();
    const std::string path = "Assets/data/ui/D_gui.bytes";
    bool loaded = false;
    auto old = cache.loadUIAsset(path, "Assets/data/ui/D", nullptr, "pkg", "D", [&](const auto&) { loaded = true; });
    ASSERT_TRUE(runUntil([&] { return loaded; }));
    ASSERT_TRUE(GuiExt::ActionHelper::addGuiPackage("Assets/data/ui/D"));

    // The old asset dies off the main thread, so its package release waits for the main thread, and by then a newer
    // asset of the same path holds the package.
    std::thread([old = std::move(old)]() mutable { old = nullptr; }).join();
    EXPECT_FALSE(cache.getUIAsset(path, false));
    const auto newer = cache.loadUIAsset(path, "Assets/data/ui/D", nullptr, "pkg", "D", nullptr);
    ovix::JobDispatcher::Update();
    EXPECT_TRUE(host::gui::Package::getByName("D"));

    // A late removal by an object that only shares the path leaves the newer entry.
    {
        UIAsset stale;
        stale.assetPath = path;
        cache.removeUIAsset(&stale);
    }
    EXPECT_EQ(cache.getUIAsset(path, false), newer);
}

}  // namespace
