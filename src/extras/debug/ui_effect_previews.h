#pragma once

#include <string>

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
