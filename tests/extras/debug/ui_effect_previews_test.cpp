#include "extras/debug/ui_effect_previews.h"

#include "host/gui/component.h"
#include "host/gui/leaf_widgets.h"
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

}  // namespace
}  // namespace ovix::extras
