#include "extras/debug/ui_effect_previews.h"

#include "base/enum_text.h"
#include "base/error.h"
#include "base/type_builder.h"
#include "host/app/log.h"
#include "host/gui/component.h"
#include "host/gui/leaf_widgets.h"
#include "host/gui/list.h"
#include "host/gui/loader.h"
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

host::gui::Loader* loaderOf(host::gui::Component* owner, std::string_view name) {
    host::gui::Widget* child = owner ? owner->getChild(name) : nullptr;
    return dynamic_cast<host::gui::Loader*>(child);
}

host::gui::List* listOf(host::gui::Component& owner, std::string_view name) {
    return dynamic_cast<host::gui::List*>(owner.getChild(name));
}

std::shared_ptr<host::gui::NTexture> imageOf(const host::Ref<host::gfx::Sprite>& sprite) {
    return sprite ? std::make_shared<host::gui::NTexture>(*sprite) : nullptr;
}

std::shared_ptr<host::gui::NTexture> imageOf(const host::Ref<host::gfx::Texture>& texture) {
    return texture ? std::make_shared<host::gui::NTexture>(texture) : nullptr;
}

/// Shows `image` in the loader when it is not the one that was shown last.
template <class Image>
void showChanged(host::gui::Loader* loader, const host::Ref<Image>& image, host::Ref<Image>& shown) {
    if (!loader || image == shown) return;
    loader->setTexture(imageOf(image));
    shown = image;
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

void Test::UIEffectTest_Awaken::preview(host::gui::Component& view) {
    if (sprite) showChanged(loaderOf(&view, "img_soul"), sprite, _shown);
}

void Test::UIEffectTest_Chapter::preview(host::gui::Component& view) {
    if (host::gui::Loader* map = loaderOf(&view, "lodMap2")) {
        showChanged(map, sprite, _shown);
        map->setVisible(visible);
    }
    if (host::gui::Loader* map = loaderOf(&view, "lodMap")) {
        showChanged(map, sprite2, _shown2);
        map->setVisible(visible2);
    }
}

void Test::UIEffectTest_Explore::preview(host::gui::Component& view) {
    select(&view, "FightMode", 5);
    if (host::gui::Loader* item = loaderOf(childCom(view, "comItem"), "lodItem")) item->setTexture(imageOf(sprite));
}

void Test::UIEffectTest_NewChapter::preview(host::gui::Component& view) {
    if (host::gui::List* levels = listOf(view, "lstLevel")) levels->setSelectedIndex(2);
}

void Test::UIEffectTest_Normal::preview(host::gui::Component& view) {
    showChanged(loaderOf(&view, "n0"), sprite, _shown);
}

void UIEffectTest_RankListView::preview(host::gui::Component& view) {
    host::gui::List* ranking = listOf(view, "lstRanking");
    if (!ranking) return;
    for (int i = 0; i < 3; ++i)
        if (host::gui::Widget* row = ranking->getChildAt(i)) {
            host::gui::Component* item = row->asCom();
            select(item ? childCom(*item, "iconRank") : nullptr, "rankType", i + 1);
        }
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

void UIEffectTest_RankListView::describe(base::TypeBuilder<UIEffectTest_RankListView>& type) {
    type.extends<UIEffectPreview>();
}

void Test::UIEffectTest_Awaken::describe(base::TypeBuilder<UIEffectTest_Awaken>& type) {
    type.extends<UIEffectPreview>();
    OVIX_FIELDS(type, UIEffectTest_Awaken, sprite);
}

void Test::UIEffectTest_Chapter::describe(base::TypeBuilder<UIEffectTest_Chapter>& type) {
    type.extends<UIEffectPreview>();
    OVIX_FIELDS(type, UIEffectTest_Chapter, visible, sprite, visible2, sprite2);
}

void Test::UIEffectTest_Explore::describe(base::TypeBuilder<UIEffectTest_Explore>& type) {
    type.extends<UIEffectPreview>();
    OVIX_FIELDS(type, UIEffectTest_Explore, sprite);
}

void Test::UIEffectTest_NewChapter::describe(base::TypeBuilder<UIEffectTest_NewChapter>& type) {
    type.extends<UIEffectPreview>();
    OVIX_FIELDS(type, UIEffectTest_NewChapter, sprite);
}

void Test::UIEffectTest_Normal::describe(base::TypeBuilder<UIEffectTest_Normal>& type) {
    type.extends<UIEffectPreview>();
    OVIX_FIELDS(type, UIEffectTest_Normal, sprite);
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
