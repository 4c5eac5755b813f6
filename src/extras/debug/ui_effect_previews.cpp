#include "extras/debug/ui_effect_previews.h"

#include "base/enum_text.h"
#include "base/error.h"
#include "base/type_builder.h"
#include "host/app/log.h"
#include "host/gui/component.h"
#include "host/gui/leaf_widgets.h"
#include "host/scene/scene_object.h"
#include "host/ui/gui_panel.h"

namespace ovix::extras {
namespace {

void select(host::gui::Component* owner, std::string_view controller, int index) {
    if (!owner) return;
    if (host::gui::Controller* found = owner->getController(controller)) found->setSelectedIndex(index);
}

host::gui::Component* childCom(host::gui::Component& view, std::string_view name) {
    host::gui::Widget* child = view.getChild(name);
    return child ? child->asCom() : nullptr;
}

}  // namespace

void UIEffectPreview::onUpdate() {
    const host::Ref<host::ui::GuiPanel> panel = sceneObject().getComponent<host::ui::GuiPanel>();
    if (!panel || !panel->view) return;
    if (!swallowsErrors()) {
        preview(*panel->view);
        return;
    }
    try {
        preview(*panel->view);
    } catch (const std::exception& error) {
        host::logWarning(std::string(error.what()));
    }
}

void UIEffectTest_Dungeon::preview(host::gui::Component& view) {
    select(&view, controllerName, index);
    if (host::gui::Widget* slider = view.getChild("sldChaosVal")) {
        if (host::gui::ProgressBar* bar = slider->asProgress()) bar->setValue(100);
        select(slider->asCom(), "isMax", 1);
    }
}

void UIEffectTest_DungeonDoor::preview(host::gui::Component& view) {
    if (host::gui::Widget* picture = view.getChild("imgDungeon")) picture->setVisible(false);
}

void UIEffectTest_PVPView::preview(host::gui::Component& view) { select(childCom(view, "btnReward"), "rank", index); }

void UIEffectTest_PromoteResultView::preview(host::gui::Component& view) {
    select(&view, "promoteResult", win ? 0 : 1);
}

void UIEffectTest_PvpRound::preview(host::gui::Component& view) {
    select(&view, "playAnime", 1);
    select(&view, "colTitileMode", index);
}

void Test::UIEffectTest_ExploreResult::preview(host::gui::Component& view) {
    select(&view, "panelType", type == ExploreResultType::levelResult ? 1 : 2);
}

void UIEffectPreview::describe(base::TypeBuilder<UIEffectPreview>& type) { type.extends<host::Behaviour>(); }

void UIEffectTest_Dungeon::describe(base::TypeBuilder<UIEffectTest_Dungeon>& type) {
    type.extends<UIEffectPreview>();
    OVIX_FIELDS(type, UIEffectTest_Dungeon, controllerName, index);
}

void UIEffectTest_DungeonDoor::describe(base::TypeBuilder<UIEffectTest_DungeonDoor>& type) {
    type.extends<UIEffectPreview>();
}

void UIEffectTest_PVPView::describe(base::TypeBuilder<UIEffectTest_PVPView>& type) {
    type.extends<UIEffectPreview>();
    OVIX_FIELDS(type, UIEffectTest_PVPView, index);
}

void UIEffectTest_PromoteResultView::describe(base::TypeBuilder<UIEffectTest_PromoteResultView>& type) {
    type.extends<UIEffectPreview>();
    OVIX_FIELDS(type, UIEffectTest_PromoteResultView, win);
}

void UIEffectTest_PvpRound::describe(base::TypeBuilder<UIEffectTest_PvpRound>& type) {
    type.extends<UIEffectPreview>();
    OVIX_FIELDS(type, UIEffectTest_PvpRound, index);
}

void Test::describe(base::TypeBuilder<ExploreResultType>& type) {
    OVIX_VALUES(type, ExploreResultType, levelResult, chapterResult);
}

void Test::UIEffectTest_ExploreResult::describe(base::TypeBuilder<UIEffectTest_ExploreResult>& builder) {
    builder.extends<UIEffectPreview>();
    OVIX_FIELDS(builder, UIEffectTest_ExploreResult, type);
}

}  // namespace ovix::extras
