
/*
 * Tests the launcher's screens without drawing: the loading screen, the confirm dialog, the
 * privacy dialog and the language helpers. The fixture installs the launcher and fills GameCfg
 * with the "cn" texts that the panels show. Tests open a panel through its single instance, click
 * its widgets directly, and then read the view, the preferences and the log. Where a panel is to
 * be destroyed, the test first keeps its own pointer to the view or root, so that disposal can
 * still be checked.
 */
#include "common/config/game_cfg.h"
#include "host/app/application.h"
#include "host/app/preferences.h"
#include "host/assets/asset_folder.h"
#include "host/gui/package.h"
#include "host/gui/root.h"
#include "launcher/screens/game_entrance_confirm_panel.h"
#include "launcher/screens/language.h"
#include "launcher/screens/loading_inner_panel.h"
#include "launcher/screens/local_language_cfg.h"
#include "launcher/screens/privacy_policy_panel.h"
#include "support/host_test.h"
#include "support/launcher/launcher_device.h"

namespace {

using namespace Game;
using ovix::common::GameCfg;
using testing::ElementsAre;
using testing::HasSubstr;
using Page = GameEntranceConfirmPanel::PageType;
using Layout = GameEntranceConfirmPanel::ConfirmType;

/// A device with the launcher's own built-in resources.
struct Screens : support::HostTest {
    Screens() {
        // Comes first, because the language table is loaded from the resources that it installs.
        support::installLauncher(*this);
        const auto table = host::builtinResources().load<LocalLanguageCfg>("LocalLangcfg");
        GameCfg::localLanguageMaps = table->getLangMaps("cn");
    }

    static std::string tip() { return GameCfg::getLocalLang("first_open_tip").value(); }
    static GameEntranceConfirmPanel& dialog() { return GameEntranceConfirmPanel::me(); }
    static void click(host::gui::Widget* widget) { base::deref(widget, "button").dispatchClick(); }
};

TEST_F(Screens, OnlyAFirstRunAddsTheTipToEveryStatusText) {
    LoadingInnerPanel& screen = LoadingInnerPanel::Instance();
    screen.init();
    ASSERT_TRUE(screen.view());
    screen.setProgressText("verify", "");
    EXPECT_EQ(screen.view()->txtInfo->text(), "verify" + tip());
    // Showing the tip and storing the mark belong to the same run, so the next start counts as a
    // later one.
    EXPECT_EQ(host::preferences::getInt("isFirstOpen"), 1);
    EXPECT_TRUE(screen.view()->gRoot->onStage());
    EXPECT_EQ(screen.view()->gRoot->width, host::gui::Root::inst().width);

    screen.setProgressValue(0.5f);
    // Progress is given from 0 to 1 while the bar runs from 0 to 100.
    EXPECT_DOUBLE_EQ(screen.view()->progress->value(), 50);
    screen.setProgressText("download", "1.00 MB");
    EXPECT_EQ(screen.view()->txtSize->text(), "1.00 MB");
}

TEST_F(Screens, ALaterRunShowsNoTip) {
    // Stored before init(), as on a device where the launcher has already run.
    host::preferences::setInt("isFirstOpen", 1);
    LoadingInnerPanel& screen = LoadingInnerPanel::Instance();
    screen.init();
    screen.setProgressText("verify");
    EXPECT_EQ(screen.view()->txtInfo->text(), "verify");
    EXPECT_FALSE(screen.isFirstOpen());
}

TEST_F(Screens, TheLoadingScreenGoesWithItsPackageAndLeavesNothingToUpdate) {
    LoadingInnerPanel& screen = LoadingInnerPanel::Instance();
    // Destroying a screen that was never opened does nothing. Without a view, a progress value is
    // ignored but a text throws, and the same holds after the real destroy() below.
    screen.destroy();
    screen.setProgressValue(1);
    EXPECT_THROW(screen.setProgressText("x"), base::NullReferenceError) << "without the screen";

    screen.init();
    // Keeps the root alive past destroy(), which drops the panel's own view.
    const auto view = screen.view()->gRoot;
    screen.destroy();
    EXPECT_TRUE(view->isDisposed());
    EXPECT_FALSE(view->parent());
    EXPECT_FALSE(host::gui::Package::getByName("loadingInnerUI"));
    screen.setProgressValue(1);
    EXPECT_THROW(screen.setProgressText("x"), base::NullReferenceError);
}

TEST_F(Screens, AMissingMainComponentOpensNoScreenAndStillAddsThePackage) {
    // Leaves a package with a name but no components. It must be written before init(), which
    // reads it.
    base::writeFile(builtinFolder() / "innerui/loadingInnerUI.json", R"({"name": "loadingInnerUI"})");
    LoadingInnerPanel& screen = LoadingInnerPanel::Instance();
    screen.init();
    EXPECT_FALSE(screen.view());
    EXPECT_TRUE(host::gui::Package::getByName("loadingInnerUI"));
    // The package has to be removed even though there is no view, so destroy() cannot depend on
    // one.
    screen.destroy();
    EXPECT_FALSE(host::gui::Package::getByName("loadingInnerUI")) << "the package that it added goes";
}

TEST_F(Screens, AConfirmClickHidesTheDialogRunsItsActionAndEndsTheWait) {
    LoadingInnerPanel::Instance().init();
    std::vector<std::string> ran;
    dialog().showConfirm(
        Layout::confirm, Page::download, "1,536.00", [&ran] { ran.emplace_back("confirm"); },
        [&ran] { ran.emplace_back("cancel"); });
    const auto& view = *dialog().view();
    EXPECT_THAT(view.title->text(), HasSubstr("1,536.00"));
    EXPECT_EQ(view.pageType->selectedIndex(), 0);
    EXPECT_TRUE(view.btnCancel->onStage());

    // step() returns true while the wait goes on. This wait starts before the click, to show that
    // a running wait sees the answer too.
    const host::Routine wait = dialog().getResult();
    ASSERT_TRUE(wait.step());
    click(view.btnConfirm);
    // The first click hid the dialog and dropped its handlers, so this one must add nothing to the
    // list.
    click(view.btnConfirm);
    EXPECT_THAT(ran, ElementsAre("confirm")) << "its handlers went with the click";
    EXPECT_FALSE(view.gRoot->onStage());
    EXPECT_TRUE(dialog().agree);
    EXPECT_FALSE(wait.step());
    EXPECT_FALSE(dialog().getResult().step()) << "ends at its first step once agreed";
    EXPECT_THAT(infos(), ElementsAre("confirmWindowClickConfirm"));

    // The confirm action may be null. The reference to the view still holds, because the dialog
    // was only hidden and the same view serves the new prompt.
    dialog().showConfirm(Layout::confirm, Page::connectFail, "", nullptr, [&ran] { ran.emplace_back("cancel"); });
    EXPECT_FALSE(dialog().agree) << "a new prompt waits for a new confirm";
    EXPECT_TRUE(view.gRoot->onStage());
    click(view.btnCancel);
    EXPECT_THAT(ran, ElementsAre("confirm", "cancel"));
    // Cancel runs its own action but leaves the answer unset.
    EXPECT_FALSE(dialog().agree);
}

TEST_F(Screens, TheForcedUpdateDialogStaysAndAnswersEveryClick) {
    LoadingInnerPanel::Instance().init();
    int storeVisits = 0;
    dialog().showConfirm(
        Layout::warning, Page::updateAPK, "", [&storeVisits] { ++storeVisits; }, nullptr, true);
    const auto& view = *dialog().view();
    EXPECT_FALSE(view.btnCancel->onStage());
    click(view.btnConfirm);
    click(view.btnConfirm);
    EXPECT_EQ(storeVisits, 2);
    EXPECT_TRUE(view.gRoot->onStage());

    const auto shown = view.gRoot;
    dialog().destory();
    // A second call finds nothing left to destroy and must do no harm.
    dialog().destory();
    EXPECT_TRUE(shown->isDisposed());
    EXPECT_FALSE(dialog().view());
}

TEST_F(Screens, ANewConfirmActionMayReplaceTheOneThatRuns) {
    LoadingInnerPanel::Instance().init();
    std::vector<std::string> ran;
    dialog().showConfirm(
        Layout::confirm, Page::lowSpeed, "",
        [&ran] {
            // The first action opens a new prompt from inside its own click. The dialog must
            // therefore hide itself and drop the old handlers before it runs the action; doing so
            // afterwards would close the new prompt and lose "second".
            ran.emplace_back("first");
            dialog().showConfirm(
                Layout::confirm, Page::disconnectWIFI, "3.50 ", [&ran] { ran.emplace_back("second"); }, nullptr);
        },
        nullptr);
    click(dialog().view()->btnConfirm);
    EXPECT_THAT(dialog().view()->title->text(), HasSubstr("3.50"));
    click(dialog().view()->btnConfirm);
    EXPECT_THAT(ran, ElementsAre("first", "second"));
}

TEST_F(Screens, ThePrivacyDialogShowsEachDocumentAndRemembersTheAnswer) {
    LoadingInnerPanel::Instance().init();
    PrivacyPolicyPanel& privacy = PrivacyPolicyPanel::Instance();
    privacy.init();
    const auto view = privacy.view();
    ASSERT_TRUE(view);
    auto* text = view->content->getChild("content")->asRichTextField();
    // Index 2 is the first page with its confirm button. Following link2 goes to index 1, where
    // that button is off the stage.
    EXPECT_EQ(view->c1->selectedIndex(), 2);
    EXPECT_TRUE(view->confirm->onStage());

    EXPECT_TRUE(text->clickLink("link2"));
    EXPECT_EQ(view->c1->selectedIndex(), 1);
    EXPECT_EQ(view->content->getController("c1")->selectedIndex(), 1);
    EXPECT_FALSE(view->confirm->onStage());
    // While a document is open, this button only goes back. On the first page the same button
    // refuses, as the next test shows.
    click(view->btnClose);
    EXPECT_EQ(view->c1->selectedIndex(), 2) << "closing a document goes back";
    EXPECT_TRUE(text->clickLink("link1"));
    click(view->btnOp);
    EXPECT_EQ(view->c1->selectedIndex(), 2);

    const host::Routine wait = privacy.getResult();
    ASSERT_TRUE(wait.step());
    click(view->confirm);
    // The default of -1 tells an answer that was never stored from a refusal, which is stored as
    // 0.
    EXPECT_EQ(host::preferences::getInt("PrivacyPolicy", -1), 1);
    EXPECT_TRUE(privacy.accepted());
    EXPECT_TRUE(view->gRoot->isDisposed());
    EXPECT_FALSE(privacy.view());
    EXPECT_FALSE(wait.step());
}

TEST_F(Screens, RefusingThePrivacyDialogQuits) {
    LoadingInnerPanel::Instance().init();
    PrivacyPolicyPanel& privacy = PrivacyPolicyPanel::Instance();
    privacy.init();
    const auto view = privacy.view();
    // No document is open here, so closing means refusing: the answer is stored as 0 and the
    // application quits with exit code 0.
    click(view->btnClose);
    EXPECT_EQ(host::preferences::getInt("PrivacyPolicy", -1), 0);
    EXPECT_EQ(host::application().exitCode, 0);
    EXPECT_TRUE(view->gRoot->isDisposed());
}

TEST_F(Screens, TheBuiltInTextsFollowTheLanguage) {
    using GuiExt::Language;
    EXPECT_EQ(Language::getText(0), "") << "before a language is set";
    for (const auto& [lang, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"jp", "初始化游戏，请稍后...  "},
                                                                    {"en", "Initializing, please wait..."},
                                                                    {"tc", "初始化遊戲，請稍後...  "}}) {
        Language::setLanguage(lang);
        EXPECT_EQ(Language::getText(0), text);
        EXPECT_EQ(Language::getLanguage(), lang);
    }
    // Both ends of the range are checked: 8 is past the last text and -1 is before the first. Once
    // a language is set, a bad index throws and does not give an empty text.
    EXPECT_THROW(Language::getText(8), base::OutOfRangeError);
    EXPECT_THROW(Language::getText(-1), base::OutOfRangeError);
}

TEST_F(Screens, APackageFileIsForTheCurrentLanguageByTheMarkInItsName) {
    using GuiExt::Language;
    host::preferences::setText("lang", "zh");
    struct Case {
        std::optional<std::string> file;
        bool forUs;
    };
    // With "zh" set, a file is refused when its mark names another known language. No mark or an
    // unknown one such as _xx is accepted, and so is "_en.png", which has nothing before the mark.
    // A missing name is refused, but an empty one is accepted.
    for (const Case& each :
         {Case{"a_en.png", false}, Case{"a_zh.png", true}, Case{"atlas0.png", true}, Case{"a_xx.png", true},
          Case{std::nullopt, false}, Case{"_en.png", true}, Case{"", true}, Case{"图集_en.png", false}}) {
        EXPECT_EQ(Language::isCurrentLanguageFile(each.file), each.forUs) << each.file.value_or("null");
    }
    // The preference is still "zh", so these two results show that the branch comes before it.
    host::gui::Package::branch() = "en";
    EXPECT_TRUE(Language::isCurrentLanguageFile("a_en.png")) << "the branch decides";
    EXPECT_FALSE(Language::isCurrentLanguageFile("a_zh.png"));
    host::gui::Package::branch().clear();
    // With the branch and the preference both empty, the language from setLanguage() is what
    // remains.
    host::preferences::setText("lang", "");
    Language::setLanguage("tc");
    EXPECT_EQ(Language::getCurrentLanguage(), "tc");
}

TEST_F(Screens, TheLanguageTableTakesOneColumn) {
    LocalLanguageCfg table;
    table._langNames = {"cn", "en"};
    // Key a appears twice and the later row wins. Key b has no second text, so it is left out for
    // "en". The unknown "fr" takes the first column, which gives 丙 and 乙.
    table._items = {{"a", {"甲", "A"}}, {"b", {"乙"}}, {"a", {"丙", "C"}}};
    EXPECT_THAT(table.getLangMaps("en"), ElementsAre(std::pair{"a", "C"}));
    EXPECT_THAT(table.getLangMaps("fr"), ElementsAre(std::pair{"a", "丙"}, std::pair{"b", "乙"}));
    // Reads the fixture's "cn" texts, not the small table above.
    EXPECT_EQ(GameCfg::getLocalLang("enter_game"), "正在进入游戏...");
}

}  // namespace
