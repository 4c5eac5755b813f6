/*
 * Checks the static bridge classes through which launcher and hot-update code call each other, one
 * small scenario per test. Some calls go out through slots, which are static function objects that
 * a test fills with a lambda to see what arrives; others act directly on the host's scene, GUI or
 * keyboard, and the test reads the result there. The fixture registers the launcher's types first,
 * and each test sets the slots it needs itself. Much of the checking is about edges: unset slots,
 * absent keys, null or destroyed objects and repeated calls.
 */
#include "common/bridge/bridge_helper.h"
#include "common/bridge/game_callbacks.h"
#include "extras/debug/frame_rate_overlay.h"
#include "host/gfx/camera.h"
#include "host/gfx/render_settings.h"
#include "host/gui/leaf_widgets.h"
#include "host/gui/root.h"
#include "host/gui/soft_keyboard.h"
#include "host/scene/scene_object.h"
#include "launcher/bridges/audio_bridge.h"
#include "launcher/bridges/effect_adapter_impl.h"
#include "launcher/bridges/gm_handler_main.h"
#include "launcher/bridges/keyboard_helper.h"
#include "launcher/bridges/other_helper.h"
#include "launcher/bridges/resource_sys_bridge.h"
#include "launcher/bridges/sdk_facades.h"
#include "launcher/bridges/ui_asset_mgr_bridge.h"
#include "launcher/types.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/scene/effect_setter_ex.h"
#include "support/host_test.h"

namespace {

using testing::ElementsAre;

struct Bridges : support::HostTest {
    Bridges() { ovix::launcher::registerTypes(); }
};

// The text after the command name loses its outer spaces and is then split at every single space.
// So "10  20" with two spaces gives "10", "" and "20", "  padded  " gives just "padded", and a
// bare command still gets one empty argument, not an empty list.
TEST_F(Bridges, ClientGmCommandsTakeTheirArgumentsAsTyped) {
    Game::GMHandler_main gm;
    gm.init();
    std::vector<std::vector<std::string>> seen;
    gm.addHandler("echo", [&](const std::vector<std::string>& args) { seen.push_back(args); });

    EXPECT_TRUE(gm.sendGm("echo 10  20"));
    EXPECT_TRUE(gm.sendGm("echo"));
    EXPECT_TRUE(gm.sendGm("echo   padded  "));
    EXPECT_THAT(seen, ElementsAre(ElementsAre("10", "", "20"), ElementsAre(""), ElementsAre("padded")));
    // This command was not added by the test; it is known once init() has run. Sending it with a
    // doubled space also shows that the empty middle argument does no harm there.
    EXPECT_TRUE(gm.sendGm("debugChartData_fps 10  20"));
    EXPECT_FALSE(gm.sendGm("debugchartdata_fps 1")) << "names match by case";
    EXPECT_FALSE(gm.sendGm(""));
    // The name is refused although this test has not added it, so a handler cannot silently
    // replace one that is already there.
    EXPECT_THROW(gm.addHandler("skillEditor", [](const auto&) {}), base::ArgumentError);
}

TEST_F(Bridges, TheOverlayShowsTheRateOnceActivated) {
    // Hiding an overlay that does not exist must not create one.
    ILBridge::OtherHelper::showIMFPS(false);
    EXPECT_FALSE(IMFPS::instance);
    ILBridge::OtherHelper::showIMFPS(true);
    ILBridge::OtherHelper::showIMFPS(true);
    ASSERT_TRUE(IMFPS::instance);
    IMFPS& overlay = *IMFPS::instance;
    EXPECT_EQ(overlay.sceneObject().name(), "fps");
    EXPECT_EQ(overlay.sceneObject().getComponents<IMFPS>().size(), 1u) << "one overlay for two calls";

    // The overlay is created inactive, so even 90 frames leave its text empty. Activating its
    // object starts the measuring.
    runFrames(90);
    EXPECT_EQ(overlay.text()->text(), "") << "asleep until activated";
    overlay.sceneObject().setActive(true);
    runFrames(121);  // The first window also counts the frame that started it.
    EXPECT_EQ(overlay.text()->text(), "60");
    EXPECT_EQ(overlay.fps, 60);

    // The handler is called directly below, so the test stops here if none is set.
    ASSERT_TRUE(overlay.onClick);
    // The state is read before the click and compared with the one after it, so the check holds
    // whether the GUI starts visible or hidden.
    const bool shown = host::gui::Root::inst().visible();
    overlay.onClick();
    EXPECT_NE(host::gui::Root::inst().visible(), shown);
}

// The slot must be filled before the call, because an unset one throws. No frame runs between the
// call and the search for loadUI, so a removal put off to the end of the frame would fail here.
TEST_F(Bridges, TheEndOfLoadingReachesTheHotUpdateCode) {
    int told = 0;
    HotBridge::IOtherAdapter::notifyInitFinished = [&] { ++told; };
    host::SceneObject::create("loadUI");
    ILBridge::OtherHelper::notifyInitFinished();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(host::SceneObject::find("loadUI")) << "removed at once";
}

// Each row pairs a call with the slot it should complain about. The slot is the one the bridge
// needs on its way, which can differ from the method called: AudioBridge::init reports
// getMainCamera. The test fills no slot and relies on all of them being unset when it starts.
TEST_F(Bridges, ABridgeThatMeetsAnUnsetSlotNamesTheSlot) {
    const struct {
        std::function<void()> call;
        const char* slot;
    } cases[] = {
        {[] { ILBridge::OtherHelper::notifyInitFinished(); }, "HotBridge::IOtherAdapter::notifyInitFinished"},
        {[] { ILBridge::OtherHelper::playCameraLens("lens"); }, "HotBridge::IOtherAdapter::playCameraLens"},
        {[] { ILBridge::AudioBridge::init(); }, "HotBridge::IOtherAdapter::getMainCamera"},
        {[] { ILBridge::ResourceSysBridge::loadAssetById(1, 2, 3); }, "HotBridge::IOtherAdapter::loadAssetById"},
        {[] { ovix::BridgeHelper::sha1("a"); }, "ovix::BridgeHelperCall::sha1"},
        {[] { ovix::BridgeHelper::exitLoading(); }, "ovix::BridgeHelper::exitLoading"},
        {[] { ovix::BridgeHelper::notifyHotfix("news", base::Value()); }, "ovix::BridgeHelper::notifyHotfix"},
    };
    for (const auto& each : cases) {
        try {
            each.call();
            // Reached only when the call returns without throwing. An exception of another type is
            // not caught below and fails the test as well.
            ADD_FAILURE() << each.slot << " was called while unset";
        } catch (const base::NullReferenceError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(std::string("bridge slot ") + each.slot + " is not set"));
        }
    }
}

TEST_F(Bridges, SmallServicesAnswerAtTheirEdges) {
    // A text that is no colour gives opaque white instead of an error.
    EXPECT_EQ(ILBridge::OtherHelper::TryParseHtmlString("no colour"), (host::Color{1, 1, 1, 1}));
    EXPECT_EQ(ILBridge::OtherHelper::TryParseHtmlString("#ff0000"), (host::Color{1, 0, 0, 1}));

    // The scene holds no collider, so a miss is told by an empty collider together with a distance
    // of -1.
    const auto miss = ILBridge::OtherHelper::Raycast(host::Ray{{0, 0, 0}, {0, 0, 1}});
    EXPECT_FALSE(miss.collider);
    EXPECT_EQ(miss.distance, -1);

    const host::Ref<host::SceneObject> holder = host::SceneObject::create("holder");
    // The weak pointer watches the handle without keeping it alive. After the move into Attach the
    // test owns no share of it, so whether it has expired tells whether the scene object still
    // holds it.
    auto handle = std::make_shared<ovix::resource::UFailureAsset>("Assets/a.png", nullptr);
    const std::weak_ptr<ovix::resource::UAsset> held = handle;
    ILBridge::OtherHelper::Attach(holder, std::move(handle));
    runFrames();
    EXPECT_FALSE(held.expired()) << "the object holds the handle";
    // Destroying the holder must release the handle at once, without waiting for a frame.
    host::destroyImmediately(holder);
    EXPECT_TRUE(held.expired());

    ILBridge::OtherHelper::setCommonCustomData("k", 5);
    EXPECT_EQ(ILBridge::OtherHelper::getCommonCustomData("k").as<int>(), 5);
    EXPECT_TRUE(ILBridge::OtherHelper::getCommonCustomData("absent").empty());

    // Stands in for the hot-update side and puts the id it receives into the map, so the result
    // shows that the argument came through unchanged.
    HotBridge::IOtherAdapter::getActorParam = [](std::uint32_t id) {
        auto map = std::make_shared<base::ValueMap>();
        (*map)["id"] = static_cast<int>(id);
        return map;
    };
    const auto data = ILBridge::OtherHelper::getBridgeData("ActorParam", "", std::uint32_t{7}, {});
    EXPECT_EQ(data->at("id").as<int>(), 7);
    // A kind the bridge does not know gives an empty map and not a null pointer, so callers can
    // read from it without a check.
    EXPECT_TRUE(ILBridge::OtherHelper::getBridgeData("Other", "", std::uint32_t{7}, {})->empty());
    // The argument has to hold a std::uint32_t already; the text "7" is not converted and the cast
    // fails.
    EXPECT_THROW(ILBridge::OtherHelper::getBridgeData("ActorParam", "", std::string("7"), {}), base::InvalidCastError);

    ILBridge::GameSDK::notifySDKNotify("{}");  // Nothing set: nothing happens.
    std::string notice;
    ILBridge::GameSDK::sdkNotifyCallBack = [&](const std::string& json) { notice = json; };
    ILBridge::GameSDK::notifySDKNotify("{\"a\":1}");
    EXPECT_EQ(notice, "{\"a\":1}");
}

// Gives the arguments values that show where they land: the first false is autocorrection, 4 is
// the keyboard type and "name" the placeholder. The multiline, secure and alert flags are all
// true, so a swap among these three would go unnoticed.
TEST_F(Bridges, TheKeyboardOpensWithEveryArgumentAndReportsEnter) {
    ILBridge::KeyboardHelper::Open("hello", false, true, true, true, "name", 4, true);
    const host::gui::SoftKeyboard& keyboard = host::gui::softKeyboard();
    ASSERT_TRUE(keyboard.isOpen());
    const host::gui::KeyboardRequest& asked = keyboard.request();
    EXPECT_EQ(asked.text, "hello");
    EXPECT_EQ(asked.textPlaceholder, "name");
    EXPECT_FALSE(asked.autocorrection);
    EXPECT_TRUE(asked.multiline && asked.secure && asked.alert && asked.hideInput);
    EXPECT_EQ(asked.keyboardType, 4);
    EXPECT_FALSE(ILBridge::KeyboardHelper::isKeyboardEnter());

    // Submitting sets the enter state, and it stays readable until the next Open() clears it.
    host::gui::softKeyboard().submit();
    EXPECT_TRUE(ILBridge::KeyboardHelper::isKeyboardEnter());
    ILBridge::KeyboardHelper::Open("", true, false, false, false, "", 0, false);
    EXPECT_FALSE(ILBridge::KeyboardHelper::isKeyboardEnter()) << "a new opening clears it";
    ILBridge::KeyboardHelper::Close();
    EXPECT_FALSE(keyboard.isOpen());
}

// Looks up each text of the GUI's table, not its key, in langInfo. "确定" becomes "OK" in both the
// common and the login group, "取消" has an empty translation and stays, and "其他" has no entry and
// stays.
TEST_F(Bridges, TheUiLanguageReplacesOnlyTextsWithANonEmptyTranslation) {
    base::OrderedMap<std::string, std::string> langInfo;
    langInfo["确定"] = "OK";
    langInfo["取消"] = "";
    ILBridge::OtherHelper::replaceUILanguage(langInfo);  // No table: nothing happens.
    // The call must not create a table where there was none.
    EXPECT_FALSE(host::gui::translations());

    host::gui::TranslationTable table;
    table["common"]["btn1"] = "确定";
    table["common"]["btn2"] = "取消";
    table["common"]["btn3"] = "其他";
    table["login"]["ok"] = "确定";
    host::gui::translations() = table;
    ILBridge::OtherHelper::replaceUILanguage(langInfo);
    // The table is read from the host again, since the local one was only the source of the
    // assignment and does not show the replacement.
    const host::gui::TranslationTable& after = *host::gui::translations();
    EXPECT_EQ(after.at("common").at("btn1"), "OK");
    EXPECT_EQ(after.at("common").at("btn2"), "取消") << "an empty translation keeps the text";
    EXPECT_EQ(after.at("common").at("btn3"), "其他");
    EXPECT_EQ(after.at("login").at("ok"), "OK");
}

// A camera gets its additional data on the first initUIPipelineEnv() call, and later calls do
// nothing until recycleUI() clears that state. Without the reset, the camera of a rebuilt UI would
// be left without its data.
TEST_F(Bridges, TheGuiCameraIsSetUpOnceUntilTheUiIsRecycled) {
    using ILBridge::UIAssetMgrBridge;
    using Data = ovix::render::KorvaneAdditionalCameraData;
    // With a stage camera present the null camera below might not be an error, so its absence is
    // checked first.
    ASSERT_FALSE(host::gfx::renderSettings().stageCamera);
    UIAssetMgrBridge::initUIPipelineEnv(nullptr);
    EXPECT_THAT(errors(), ElementsAre("can't find stage camera"));
    // Resets the bridge after the failed attempt, so that the first real camera starts from a
    // clean state.
    UIAssetMgrBridge::recycleUI();

    const auto camera = [](const char* name) {
        return host::SceneObject::create(name)->addComponent<host::gfx::Camera>();
    };
    const auto first = camera("first");
    const auto second = camera("second");
    UIAssetMgrBridge::initUIPipelineEnv(first);
    UIAssetMgrBridge::initUIPipelineEnv(second);
    const auto data = first->sceneObject().getComponent<Data>();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->m_nCameraRenderType, Data::CameraRenderType::Overlay);
    EXPECT_EQ(data->m_nMinResolution, 560u);
    EXPECT_FALSE(second->sceneObject().getComponent<Data>()) << "set up once";

    UIAssetMgrBridge::recycleUI();
    // The same camera that was passed over above is now set up, which shows that the recycling
    // made the difference and not the camera.
    UIAssetMgrBridge::initUIPipelineEnv(second);
    EXPECT_TRUE(second->sceneObject().getComponent<Data>());
}

// The answer is true unless the object carries an EffectObject whose rotation type is something
// other than ERT_Scale. A null object and one without the marker therefore count as scaling, and a
// marker left at its default counts as turning.
TEST_F(Bridges, OnlyATurningEffectMarkerIsNoScaleRotation) {
    ILBridge::EffectAdapterImpl adapter;
    using ovix::particle::EffectObject;
    EXPECT_TRUE(adapter.isScaleRot(nullptr));
    const host::Ref<host::SceneObject> plain = host::SceneObject::create("plain");
    EXPECT_TRUE(adapter.isScaleRot(plain));
    const host::Ref<host::SceneObject> turning = host::SceneObject::create("turning");
    turning->addComponent<EffectObject>();
    EXPECT_FALSE(adapter.isScaleRot(turning));
    const host::Ref<host::SceneObject> scaling = host::SceneObject::create("scaling");
    scaling->addComponent<EffectObject>()->eRotType = EffectObject::ERotType::ERT_Scale;
    EXPECT_TRUE(adapter.isScaleRot(scaling));
    // The variable still refers to the destroyed object. It gave false while alive, so true now
    // shows that the adapter notices the destruction.
    host::destroyImmediately(turning);
    EXPECT_TRUE(adapter.isScaleRot(turning)) << "a destroyed object counts as none";
}

}  // namespace
