#pragma once

#include <string>

#include "host/gfx/sprite.h"
#include "host/gfx/texture.h"
#include "host/scene/behaviour.h"

namespace host::gui {
class Component;
}

// Behaviours for artists' preview scenes: every frame each puts the GUI panel on its object into one fixed state, so
// that the panel's effects can be checked. A child or controller that the panel lacks is skipped.
namespace ovix::extras {

/// Base of the previews: finds the panel's view and hands it to `preview` every frame.
class UIEffectPreview : public host::Behaviour {
public:
    static void describe(base::TypeBuilder<UIEffectPreview>& type);

protected:
    virtual void preview(host::gui::Component&) {}
    /// Whether an error of one frame is logged and dropped rather than passed on.
    virtual bool swallowsErrors() const { return false; }

private:
    void onUpdate() override;
};

/// Selects a page of a named controller and shows the chaos slider full.
class UIEffectTest_Dungeon : public UIEffectPreview {
public:
    std::string controllerName;
    int index = 0;

    static void describe(base::TypeBuilder<UIEffectTest_Dungeon>& type);

protected:
    void preview(host::gui::Component& view) override;
    bool swallowsErrors() const override { return true; }
};

/// Hides the dungeon picture.
class UIEffectTest_DungeonDoor : public UIEffectPreview {
public:
    static void describe(base::TypeBuilder<UIEffectTest_DungeonDoor>& type);

protected:
    void preview(host::gui::Component& view) override;
    bool swallowsErrors() const override { return true; }
};

/// Marks the first three rows of the ranking with the three medals.
class UIEffectTest_RankListView : public UIEffectPreview {
public:
    static void describe(base::TypeBuilder<UIEffectTest_RankListView>& type);

protected:
    void preview(host::gui::Component& view) override;
};

/// Selects the reward rank.
class UIEffectTest_PVPView : public UIEffectPreview {
public:
    int index = 0;

    static void describe(base::TypeBuilder<UIEffectTest_PVPView>& type);

protected:
    void preview(host::gui::Component& view) override;
};

/// Shows the win or the loss.
class UIEffectTest_PromoteResultView : public UIEffectPreview {
public:
    bool win = false;

    static void describe(base::TypeBuilder<UIEffectTest_PromoteResultView>& type);

protected:
    void preview(host::gui::Component& view) override;
};

/// Plays the round animation with a title mode.
class UIEffectTest_PvpRound : public UIEffectPreview {
public:
    int index = 0;

    static void describe(base::TypeBuilder<UIEffectTest_PvpRound>& type);

protected:
    void preview(host::gui::Component& view) override;
};

namespace Test {

/// Shows a soul picture.
class UIEffectTest_Awaken : public UIEffectPreview {
public:
    host::Ref<host::gfx::Sprite> sprite;

    static void describe(base::TypeBuilder<UIEffectTest_Awaken>& type);

protected:
    void preview(host::gui::Component& view) override;
    bool swallowsErrors() const override { return true; }

private:
    host::Ref<host::gfx::Sprite> _shown;
};

/// Shows the two chapter maps, each shown or hidden.
class UIEffectTest_Chapter : public UIEffectPreview {
public:
    bool visible = false;
    host::Ref<host::gfx::Sprite> sprite;
    bool visible2 = false;
    host::Ref<host::gfx::Sprite> sprite2;

    static void describe(base::TypeBuilder<UIEffectTest_Chapter>& type);

protected:
    void preview(host::gui::Component& view) override;
    bool swallowsErrors() const override { return true; }

private:
    host::Ref<host::gfx::Sprite> _shown, _shown2;
};

/// Shows the fight mode with an item picture.
class UIEffectTest_Explore : public UIEffectPreview {
public:
    host::Ref<host::gfx::Sprite> sprite;

    static void describe(base::TypeBuilder<UIEffectTest_Explore>& type);

protected:
    void preview(host::gui::Component& view) override;
    bool swallowsErrors() const override { return true; }
};

/// Selects the third level of the list.
class UIEffectTest_NewChapter : public UIEffectPreview {
public:
    host::Ref<host::gfx::Sprite> sprite;  ///< Not used.

    static void describe(base::TypeBuilder<UIEffectTest_NewChapter>& type);

protected:
    void preview(host::gui::Component& view) override;
    bool swallowsErrors() const override { return true; }
};

/// Shows a texture.
class UIEffectTest_Normal : public UIEffectPreview {
public:
    host::Ref<host::gfx::Texture> sprite;

    static void describe(base::TypeBuilder<UIEffectTest_Normal>& type);

protected:
    void preview(host::gui::Component& view) override;

private:
    host::Ref<host::gfx::Texture> _shown;
};

/// Which result the explore result panel shows.
enum class ExploreResultType { levelResult = 0, chapterResult = 1 };
void describe(base::TypeBuilder<ExploreResultType>& type);

/// Shows the level or the chapter result.
class UIEffectTest_ExploreResult : public UIEffectPreview {
public:
    ExploreResultType type = ExploreResultType::levelResult;

    static void describe(base::TypeBuilder<UIEffectTest_ExploreResult>& builder);

protected:
    void preview(host::gui::Component& view) override;
    bool swallowsErrors() const override { return true; }
};

}  // namespace Test
}  // namespace ovix::extras
