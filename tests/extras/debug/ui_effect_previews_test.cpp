#include "extras/debug/ui_effect_previews.h"

#include "host/gui/component.h"
#include "host/gui/leaf_widgets.h"
#include "host/gui/list.h"
#include "host/gui/loader.h"
#include "host/scene/scene_object.h"
#include "host/ui/gui_panel.h"
#include "support/host_test.h"

namespace ovix::extras {
namespace {

using host::gui::Component;

std::shared_ptr<host::gui::Controller> pages(std::string name) {
    return std::make_shared<host::gui::Controller>(std::move(name), std::vector<std::string>{"a", "b", "c", "d"});
}

/// A panel view with the controllers and children that the previews set.
class Previews : public support::HostTest {
protected:
    Previews() {
        for (const char* name : {"mode", "promoteResult", "playAnime", "colTitileMode", "panelType"})
            view->addController(pages(name));
        reward->name = "btnReward";
        reward->addController(pages("rank"));
        view->addChild(reward);
        slider->name = "sldChaosVal";
        view->addChild(slider);
        picture->name = "imgDungeon";
        view->addChild(picture);
        object->addComponent<host::ui::GuiPanel>()->view = view;
    }

    int page(const char* controller) const { return view->getController(controller)->selectedIndex(); }

    std::shared_ptr<Component> view = std::make_shared<Component>();
    std::shared_ptr<Component> reward = std::make_shared<Component>();
    std::shared_ptr<host::gui::ProgressBar> slider = std::make_shared<host::gui::ProgressBar>();
    std::shared_ptr<host::gui::Shape> picture = std::make_shared<host::gui::Shape>();
    host::Ref<host::SceneObject> object = host::SceneObject::create("panel");
};

TEST_F(Previews, EachPutsItsPanelIntoItsStateEveryFrame) {
    object->addComponent<UIEffectTest_Dungeon>([](auto& p) {
        p.controllerName = "mode";
        p.index = 2;
    });
    object->addComponent<UIEffectTest_DungeonDoor>();
    object->addComponent<UIEffectTest_PVPView>([](auto& p) { p.index = 3; });
    object->addComponent<UIEffectTest_PromoteResultView>([](auto& p) { p.win = false; });
    object->addComponent<UIEffectTest_PvpRound>([](auto& p) { p.index = 2; });
    const auto result = object->addComponent<extras::Test::UIEffectTest_ExploreResult>(
        [](auto& p) { p.type = extras::Test::ExploreResultType::chapterResult; });
    runFrames();
    EXPECT_EQ(page("mode"), 2);
    EXPECT_EQ(slider->value(), 100);
    EXPECT_FALSE(picture->visible());
    EXPECT_EQ(reward->getController("rank")->selectedIndex(), 3);
    EXPECT_EQ(page("promoteResult"), 1);
    EXPECT_EQ(page("playAnime"), 1);
    EXPECT_EQ(page("colTitileMode"), 2);
    EXPECT_EQ(page("panelType"), 2);

    // The state is put back each frame, whatever changed it in between.
    view->getController("panelType")->setSelectedIndex(0);
    picture->setVisible(true);
    result->type = extras::Test::ExploreResultType::levelResult;
    runFrames();
    EXPECT_EQ(page("panelType"), 1);
    EXPECT_FALSE(picture->visible());
}

TEST_F(Previews, MissingPartsAreSkippedAndABadPageOnlyCostsThatFrame) {
    view->removeChild(*reward);
    object->addComponent<UIEffectTest_PVPView>([](auto& p) { p.index = 1; });
    object->addComponent<UIEffectTest_Dungeon>([](auto& p) {
        p.controllerName = "mode";
        p.index = 9;  // no such page
    });
    object->addComponent<UIEffectTest_DungeonDoor>();
    runFrames(2);
    EXPECT_EQ(page("mode"), 0);
    EXPECT_FALSE(picture->visible());
    EXPECT_FALSE(warnings().empty());

    // Without a view nothing is touched.
    const auto bare = host::SceneObject::create("bare");
    bare->addComponent<host::ui::GuiPanel>();
    bare->addComponent<UIEffectTest_PvpRound>();
    runFrames();
}

std::shared_ptr<host::gui::Loader> loaderNamed(const char* name) {
    auto loader = std::make_shared<host::gui::Loader>();
    loader->name = name;
    return loader;
}

host::Ref<host::gfx::Sprite> spriteOf(int width) {
    return host::makeAsset<host::gfx::Sprite>(host::makeAsset<host::gfx::PixelTexture>(width, 4));
}

/// Which sprite's texture a loader shows, as its width; 0 for none.
int shownWidth(const host::gui::Loader& loader) {
    return loader.texture() && loader.texture()->texture ? loader.texture()->texture->width() : 0;
}

TEST_F(Previews, LoadersShowTheChosenPictureAndOnlyAChangeReplacesIt) {
    const auto soul = loaderNamed("img_soul"), map = loaderNamed("lodMap"), map2 = loaderNamed("lodMap2"),
               normal = loaderNamed("n0"), item = loaderNamed("lodItem");
    for (const auto& loader : {soul, map, map2, normal}) view->addChild(loader);
    const auto itemBox = std::make_shared<Component>();
    itemBox->name = "comItem";
    itemBox->addChild(item);
    view->addChild(itemBox);
    view->addController(
        std::make_shared<host::gui::Controller>("FightMode", std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));

    const auto awaken =
        object->addComponent<extras::Test::UIEffectTest_Awaken>([](auto& p) { p.sprite = spriteOf(8); });
    object->addComponent<extras::Test::UIEffectTest_Chapter>([](auto& p) {
        p.sprite = spriteOf(16);
        p.visible = false;
        p.sprite2 = spriteOf(32);
        p.visible2 = true;
    });
    const auto texture = host::makeAsset<host::gfx::PixelTexture>(64, 4);
    object->addComponent<extras::Test::UIEffectTest_Normal>([&](auto& p) { p.sprite = texture; });
    object->addComponent<extras::Test::UIEffectTest_Explore>([](auto& p) { p.sprite = spriteOf(128); });
    runFrames();
    EXPECT_EQ(shownWidth(*soul), 8);
    EXPECT_EQ(shownWidth(*map2), 16);
    EXPECT_FALSE(map2->visible());
    EXPECT_EQ(shownWidth(*map), 32);
    EXPECT_TRUE(map->visible());
    EXPECT_EQ(shownWidth(*normal), 64);
    EXPECT_EQ(shownWidth(*item), 128);
    EXPECT_EQ(page("FightMode"), 5);

    // What another hand shows stays until the chosen picture changes; the explore item is put back every frame.
    soul->setTexture(nullptr);
    item->setTexture(nullptr);
    runFrames();
    EXPECT_EQ(shownWidth(*soul), 0);
    EXPECT_EQ(shownWidth(*item), 128);
    awaken->sprite = spriteOf(256);
    runFrames();
    EXPECT_EQ(shownWidth(*soul), 256);
    // No picture chosen leaves the soul alone.
    awaken->sprite = {};
    runFrames();
    EXPECT_EQ(shownWidth(*soul), 256);
}

TEST_F(Previews, ListsSelectALevelAndMarkTheTopThreeRanks) {
    const auto levels = std::make_shared<host::gui::List>();
    levels->name = "lstLevel";
    const auto ranking = std::make_shared<host::gui::List>();
    ranking->name = "lstRanking";
    std::vector<std::shared_ptr<Component>> icons;
    for (int i = 0; i < 4; ++i) {
        levels->addItem(std::make_shared<Component>());
        const auto row = std::make_shared<Component>(), icon = std::make_shared<Component>();
        icon->name = "iconRank";
        icon->addController(pages("rankType"));
        row->addChild(icon);
        ranking->addItem(row);
        icons.push_back(icon);
    }
    view->addChild(levels);
    view->addChild(ranking);
    object->addComponent<extras::Test::UIEffectTest_NewChapter>();
    object->addComponent<UIEffectTest_RankListView>();
    runFrames();
    EXPECT_EQ(levels->selectedIndex(), 2);
    std::vector<int> ranks;
    for (const auto& icon : icons) ranks.push_back(icon->getController("rankType")->selectedIndex());
    EXPECT_THAT(ranks, testing::ElementsAre(1, 2, 3, 0));

    // A list too short for the level selects nothing, and the frame goes on.
    const auto shortList = std::make_shared<host::gui::List>();
    shortList->name = "lstLevel";
    view->removeChild(*levels);
    view->addChild(shortList);
    shortList->addItem(std::make_shared<Component>());
    runFrames();
    EXPECT_EQ(shortList->selectedIndex(), -1);
    EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace ovix::extras
