/*
 * Exercises the GUI toolkit end to end, from package JSON to widgets on the stage. The fixture
 * writes one JSON package to disk before a test body runs; a helper registers it and builds its
 * dialog, whose children, controllers and events the tests then drive. Stage tests add that dialog
 * to the shared root, since being on stage depends on the chain of parents. Loading failures are
 * checked through a null result together with the list of logged errors. The last two tests need
 * no package: they drive a loader and the shared soft keyboard directly.
 */
#include "base/files.h"
#include "host/app/application.h"
#include "host/assets/asset.h"
#include "host/gfx/texture.h"
#include "host/gui/leaf_widgets.h"
#include "host/gui/loader.h"
#include "host/gui/package.h"
#include "host/gui/root.h"
#include "host/gui/soft_keyboard.h"
#include "support/host_test.h"

namespace {

using namespace host::gui;
using testing::ElementsAre;
using testing::HasSubstr;

// The contents matter to the tests: the title's gear has one text per page, "cancel" belongs to
// page 0 alone, and "broken" holds an unknown child type so that building it fails.
constexpr const char* dialogPackage = R"({
  "name": "ui", "id": "u1",
  "dependencies": [{"id": "c1", "name": "common"}], "items": [{"type": 4, "file": "ui_atlas0.png"}],
  "components": {
    "dialog": {"size": [600, 300], "controllers": [{"name": "page", "pages": ["ask", "warn"]}],
      "children": [
        {"name": "title", "type": "text", "rect": [0, 0, 600, 40], "text": "{{raw}} {size}",
         "gears": [{"controller": "page", "texts": ["Download {size} MB?", "Warning {size}"]}]},
        {"name": "ok", "type": "button", "title": "OK"},
        {"name": "cancel", "type": "button", "gears": [{"controller": "page", "pages": [0]}]},
        {"name": "bar", "type": "progress", "max": 50},
        {"name": "body", "type": "component", "component": "body"}]},
    "body": {"children": [{"name": "text", "type": "richtext",
      "text": "Read <a href=\"link1\">this</a> and <a href='link2'>that</a>."}]},
    "broken": {"children": [{"name": "x", "type": "spinner"}]}
  }})";

struct GuiToolkit : support::HostTest {
    GuiToolkit() { base::writeFile(builtinFolder() / "gui" / "ui.json", dialogPackage); }

    // Registering again is harmless, because a package already added is returned as it is. The
    // check does not stop the test, so a failed build reaches the caller as null.
    std::shared_ptr<Component> dialog() {
        EXPECT_TRUE(Package::addPackage("gui/ui"));
        return std::dynamic_pointer_cast<Component>(Package::createObject("ui", "dialog"));
    }
};

TEST_F(GuiToolkit, APackageIsReadOnceAndBuildsItsComponents) {
    const auto package = Package::addPackage("gui/ui");
    ASSERT_TRUE(package);
    // Letter case and the extension do not count when a package is looked up, so this finds the
    // first one instead of reading the file again.
    EXPECT_EQ(Package::addPackage("GUI/ui.json"), package);
    EXPECT_EQ(Package::getByName("ui"), package);
    EXPECT_EQ(package->dependencies().at(0).name, "common");
    EXPECT_EQ(package->items().at(0).type, Package::ItemType::Atlas);

    const auto made = dialog();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->resourceUrl, "gui:ui/dialog");
    EXPECT_EQ(made->width, 600);
    EXPECT_EQ(made->getChild("bar")->asProgress()->max, 50);
    EXPECT_EQ(made->getChild("ok")->text(), "OK");
    EXPECT_EQ(made->getChild("body")->asCom()->resourceUrl, "gui:ui/body");
    EXPECT_FALSE(made->getChild("none"));

    // All three give null, but an unknown package or component name is silent; just the component
    // that exists and cannot be built logs an error.
    EXPECT_FALSE(Package::createObject("ui", "missing"));
    EXPECT_FALSE(Package::createObject("nope", "dialog"));
    EXPECT_FALSE(Package::createObject("ui", "broken"));
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("spinner")));

    Package::removePackage("ui");
    EXPECT_FALSE(Package::getByName("ui"));
    EXPECT_EQ(made->getChild("ok")->text(), "OK") << "objects outlive their package";
}

TEST_F(GuiToolkit, AMissingOrMalformedPackageIsLoggedAndNull) {
    base::writeFile(builtinFolder() / "gui" / "bad.json", "{\"name\": ");
    EXPECT_FALSE(Package::addPackage("gui/none"));
    EXPECT_FALSE(Package::addPackage("gui/bad"));
    EXPECT_EQ(errors().size(), 2u);
}

// The log of requests proves when the loader runs: the second add of "ui/hud" leaves no entry, and
// an item is asked for by its own file name, without the package's path.
TEST_F(GuiToolkit, APackageByPathAsksItsLoaderForEachFile) {
    std::vector<std::string> asked;
    const Package::LoadResource loader = [&asked](const std::string& name, const std::string& extension,
                                                  const base::Type& type, Package::DestroyMethod& destroyMethod) {
        asked.push_back(name + extension + " " + std::string(type.shortName()));
        destroyMethod = Package::DestroyMethod::None;
        // Everything but the package description is refused, so the atlas item and "ui/none" both
        // come back null, and of these two the missing package alone is logged.
        return name == "ui/hud_gui"
                   ? host::Ref<host::Object>(host::makeAsset<host::TextAsset>(base::toBytes(dialogPackage)))
                   : nullptr;
    };
    const auto package = Package::addPackage("ui/hud", loader);
    ASSERT_TRUE(package);
    EXPECT_EQ(Package::addPackage("ui/hud", loader), package);
    EXPECT_FALSE(package->loadItem(package->items().at(0), base::typeOf<host::TextAsset>()));
    EXPECT_FALSE(Package::addPackage("ui/none", loader));
    EXPECT_THAT(asked,
                ElementsAre("ui/hud_gui.bytes TextAsset", "ui_atlas0.png TextAsset", "ui/none_gui.bytes TextAsset"));
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("ui/none")));
}

TEST_F(GuiToolkit, ControllersPickTextsAndVisibilityAndVariablesFillTheText) {
    const auto made = dialog();
    auto& title = *made->getChild("title")->asTextField();
    Root::inst().addChild(made);
    // Page 0 is selected from the start, so the gear's text has already replaced the title's own.
    // A variable without a value stays in the text as written.
    EXPECT_EQ(title.text(), "Download {size} MB?");

    title.setVar("size", "1,536.00");
    EXPECT_EQ(title.text(), "Download {size} MB?") << "not before the flush";
    title.flushVars();
    EXPECT_EQ(title.text(), "Download 1,536.00 MB?");

    EXPECT_TRUE(made->getChild("cancel")->onStage());
    // The variable set earlier is filled into the new page's text without another flush.
    made->getController("page")->setSelectedIndex(1);
    EXPECT_EQ(title.text(), "Warning 1,536.00");
    // The gear hides the button without touching its own visible flag, so returning to page 0 need
    // not remember what that flag was.
    EXPECT_FALSE(made->getChild("cancel")->onStage());
    EXPECT_TRUE(made->getChild("cancel")->visible()) << "its own switch stays";
    EXPECT_THROW(made->getController("page")->setSelectedIndex(2), base::OutOfRangeError);

    // Doubled braces are an escape: "{{size}}" becomes the literal "{size}", while the
    // single-braced one takes the value.
    title.setText("{{size}} {size}");
    EXPECT_EQ(title.text(), "{size} 1,536.00");

    // Hiding a parent takes its children off the stage too, and the search by name then passes
    // over them.
    made->setVisible(false);
    EXPECT_FALSE(made->getChild("ok")->onStage());
    EXPECT_EQ(Root::inst().findOnStage("ok"), nullptr);
    made->setVisible(true);
    EXPECT_EQ(Root::inst().findOnStage("ok"), made->getChild("ok"));
}

TEST_F(GuiToolkit, ControllersAndChildrenThatOutliveTheirComponentForgetIt) {
    auto made = dialog();
    const std::shared_ptr<Controller> page = made->controllers().front();
    const std::shared_ptr<Widget> title = made->children().front();
    // The dialog was never added to the root, so it dies here while a controller and a child are
    // still held. Both must drop their links to it, or the page change below would call into a
    // destroyed component.
    made.reset();

    EXPECT_EQ(title->parent(), nullptr);
    EXPECT_FALSE(title->onStage());
    EXPECT_TRUE(page->changed.empty());
    page->setSelectedIndex(1);
    EXPECT_EQ(page->selectedIndex(), 1);
}

TEST_F(GuiToolkit, AClickHandlerCountsOnceAndMayDisposeItsOwnDialog) {
    const auto made = dialog();
    Root::inst().addChild(made);
    Widget& ok = *made->getChild("ok");
    int clicks = 0, later = 0;
    const EventCallback count([&clicks](EventContext&) { ++clicks; });
    ok.onClick.add(count);
    // Adding the same callback object twice registers it once, hence one click counted below.
    ok.onClick.add(count);
    // The handler destroys the tree that owns the button in the middle of its click. Dispatch has
    // to keep the button and its handler list alive until the last handler has run, so the one
    // added after this still counts.
    ok.onClick.add([&](EventContext& context) {
        EXPECT_EQ(context.sender, &ok);
        made->dispose();
        Root::inst().removeChild(*made);
    });
    ok.onClick.add([&later](EventContext&) { ++later; });

    const std::weak_ptr<Widget> watched = ok.shared_from_this();
    const std::weak_ptr<Component> dialogWatched = made;
    // The reference to the button dangles once this returns; the weak pointer is what can still be
    // asked.
    ok.dispatchClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(later, 1) << "the handlers of the click that began";
    EXPECT_TRUE(made->isDisposed());
    EXPECT_TRUE(made->children().empty());
    EXPECT_TRUE(watched.expired()) << "its parent let go of it";
}

TEST_F(GuiToolkit, RichTextShowsLabelsAndRaisesLinkData) {
    const auto made = dialog();
    // Link addresses are read in double or single quotes, and the tags are left out of the visible
    // text.
    auto& text = *made->getChild("body")->asCom()->getChild("text")->asRichTextField();
    EXPECT_EQ(text.text(), "Read this and that.");
    std::vector<std::string> heard;
    text.onClickLink.add([&heard](EventContext& context) { heard.push_back(context.data); });
    EXPECT_TRUE(text.clickLink("link2"));
    EXPECT_FALSE(text.clickLink("link3"));
    // Keeps the field alive through its disposal, so the reference stays valid for the call after
    // it. A disposed field refuses even a link it had.
    const auto held = text.shared_from_this();
    text.dispose();
    EXPECT_FALSE(text.clickLink("link1"));
    EXPECT_THAT(heard, ElementsAre("link2"));
}

TEST_F(GuiToolkit, TheRootFitsTheDesignSizeToTheScreen) {
    Root& root = Root::inst();
    host::screen().width = 2400;
    host::screen().height = 1080;
    // The smaller ratio wins so that the whole design fits: 2400 / 1280 = 1.875 and 1080 / 720 =
    // 1.5 give 1.5. The root then measures 2400 / 1.5 = 1600 by 1080 / 1.5 = 720, wider than the
    // design.
    root.setContentScaleFactor(1280, 720);
    EXPECT_FLOAT_EQ(root.contentScale(), 1.5f);
    EXPECT_FLOAT_EQ(root.width, 1600);
    EXPECT_FLOAT_EQ(root.height, 720);

    const auto made = dialog();
    made->makeFullScreen();
    EXPECT_FLOAT_EQ(made->width, 1600);
}

}  // namespace

namespace {

TEST_F(GuiToolkit, ALoaderShowsAGivenPictureUntilAnAddressOrAnEmptyOneReplacesIt) {
    Loader loader;
    loader.setTexture(std::make_shared<NTexture>(host::gfx::PixelTexture::white()));
    ASSERT_TRUE(loader.texture());
    EXPECT_EQ(loader.url(), "");
    loader.setUrl("");
    EXPECT_FALSE(loader.texture());

    // A picture is given again so that the failing address has something to replace: a failed load
    // must not leave the old picture showing.
    loader.setTexture(std::make_shared<NTexture>(host::gfx::PixelTexture::white()));
    loader.setUrl("missing.png");
    EXPECT_FALSE(loader.texture());
    EXPECT_TRUE(loader.loadFailed());
}

// The keyboard is one shared object, so the steps build on each other and the test leaves it
// closed.
TEST(GuiKeyboard, EnterEndsAnOpeningWithItsTextAndANewOpeningForgetsIt) {
    host::gui::SoftKeyboard& keyboard = host::gui::softKeyboard();
    keyboard.submit();
    EXPECT_FALSE(keyboard.isEnterPressed()) << "nothing was open";
    keyboard.open({.text = "name", .secure = true, .textPlaceholder = "Your name"});
    EXPECT_TRUE(keyboard.isOpen());
    EXPECT_TRUE(keyboard.request().secure);
    // Opening seeds the text with the request's "name", so typing "d" makes "named", which stays
    // readable after submitting closes the keyboard.
    keyboard.text += "d";
    keyboard.submit();
    EXPECT_FALSE(keyboard.isOpen());
    EXPECT_TRUE(keyboard.isEnterPressed());
    EXPECT_EQ(keyboard.text, "named");
    keyboard.open({});
    EXPECT_FALSE(keyboard.isEnterPressed());
    keyboard.close();
    EXPECT_FALSE(keyboard.isOpen());
    EXPECT_FALSE(host::gui::translations());
}

}  // namespace
