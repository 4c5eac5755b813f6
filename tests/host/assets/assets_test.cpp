/*
 * Loads templates, bundles and scenes from JSON text and checks the live objects that come out.
 * The fixture registers Turret and packs a template and a text file into one bundle in memory;
 * other tests write their files to the built-in folder. A failed load is expected to log an error
 * naming its file, so the tests read errors() and clear the log between rounds. Work that is put
 * off, such as messages and asynchronous scene loads, needs runFrames() before its effect can be
 * checked.
 */
#include "host/assets/asset_folder.h"
#include "host/assets/bundle.h"
#include "host/scene/behaviour.h"
#include "support/host_test.h"

namespace {

using namespace host;
using testing::ElementsAre;
using testing::HasSubstr;

struct Turret : Behaviour {
    float range = 0;
    Ref<Transform> barrel;
    Ref<TextAsset> manual;
    std::string seenAtCreation;

    // Keeps what barrel was when onCreate ran, so a test can tell that references are filled in
    // before the callback: the copy sees "barrel", the template itself keeps an empty string.
    void onCreate() override { seenAtCreation = barrel ? barrel->name() : ""; }
    void say(const std::string& text) { logInfo(text); }

    static void describe(base::TypeBuilder<Turret>& type) {
        type.extends<Behaviour>().method("say", &Turret::say);
        OVIX_FIELDS(type, Turret, range, barrel, manual);
    }
};

constexpr std::string_view turret = R"({"name": "turret", "position": [1, 2, 3],
    "components": [{"$type": "Turret", "range": 2.5, "barrel": {"$ref": "b"}, "manual": {"$asset": "manual.txt"}}],
    "children": [{"$id": "b", "name": "barrel", "rotation": [0, 90, 0]}]})";

struct Assets : support::HostTest {
    Assets() { base::Module::create("game").add<Turret>(); }
    const base::Bytes packed = BundleWriter().add("Assets/Turret.template", turret).add("manual.txt", "aim").finish();
};

TEST_F(Assets, InstancesPointIntoThemselvesShareAssetsAndOutliveTheBundle) {
    const auto bundle = Bundle::open(packed, "b");
    const auto original = bundle->load<SceneObject>("assets\\turret.template");
    EXPECT_EQ(original->getComponent<Turret>()->seenAtCreation, "");

    const auto copy = instantiate(original)->getComponent<Turret>();
    EXPECT_EQ(copy->range, 2.5f);
    EXPECT_EQ(copy->seenAtCreation, "barrel");
    EXPECT_EQ(copy->barrel, copy->transform().find("barrel"));
    EXPECT_EQ(copy->manual, bundle->load("manual.txt"));
    // The turret stands at (1, 2, 3) and the barrel adds no position of its own. Its 90 degree yaw
    // turns forward into (1, 0, 0), which gives (2, 2, 3).
    EXPECT_THAT(copy->barrel->position() + copy->barrel->forward(), support::IsNear(Vec3(2, 2, 3)));

    // Destroy takes the loaded template and the shared text with it, so both references turn null,
    // while the copy lives on and answers the message.
    bundle->unload(Bundle::Loaded::Destroy);
    sendMessage("turret(Clone)", "say", "hello");
    runFrames();
    EXPECT_FALSE(original || copy->manual);
    EXPECT_THAT(logLines(), ElementsAre("hello"));
}

TEST_F(Assets, MalformedTemplatesNameTheirFileAndLeaveNothingBehind) {
    // Among the cases are a reference to an id that does not exist, a template naming itself as an
    // asset, and brackets nested 100,000 deep.
    for (const std::string& text : std::initializer_list<std::string>{
             "", "[]", R"({"layer": 40})", R"({"children": [{"components": [{"$type": "host.TextAsset"}]}]})",
             R"({"components": [{"$type": "Turret", "range": true}]})",
             R"({"components": [{"$type": "Turret", "barrel": {"$ref": "nobody"}}]})",
             R"({"components": [{"$type": "Turret", "barrel": {"$asset": "bad.template"}}]})",
             std::string(100'000, '[')}) {
        base::writeFile(builtinFolder() / "bad.template", text);
        EXPECT_FALSE(builtinResources().load("bad"));
        EXPECT_THAT(errors(), ElementsAre(HasSubstr("bad.template")));
        EXPECT_TRUE(allObjects().empty());
        clearLog();
    }
}

TEST_F(Assets, ACutBundleIsRefusedAndAFlippedOneDoesNoHarm) {
    for (std::size_t at = 0; at < packed.size(); ++at) {
        clearLog();
        EXPECT_FALSE(Bundle::open(base::toBytes(std::span(packed).first(at)), "cut.u"));
        EXPECT_THAT(errors(), ElementsAre(HasSubstr("cut.u")));
        base::Bytes flipped = packed;
        // Changing the top bit of one byte may or may not make the bundle unreadable, so no result
        // is checked here; opening and loading only have to return.
        flipped[at] ^= std::byte{0x80};
        if (const auto bundle = Bundle::open(flipped, "flipped.u")) bundle->load("Assets/Turret.template");
    }
}

TEST_F(Assets, ASingleLoadReplacesAllButWhatIsKeptAndABrokenOneNothing) {
    base::writeFile(builtinFolder() / "a.scene", R"({"objects": [{"name": "a"}]})");
    // The first entry is valid and the second is a number, so the load fails with "x" already
    // described; neither it nor the loss of plain may show afterwards.
    base::writeFile(builtinFolder() / "broken.scene", R"({"objects": [{"name": "x"}, 1]})");
    const auto bundle = Bundle::open(BundleWriter().add("b.scene", R"({"objects": [{"name": "b"}]})").finish(), "b");
    const auto kept = SceneObject::create(), plain = SceneObject::create();
    kept->keepAcrossScenes();

    const auto broken = loadSceneAsync("broken.scene");
    runFrames();
    EXPECT_TRUE(broken->isDone() && !broken->result && plain && !SceneObject::find("x"));
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("broken.scene")));

    const Scene a = loadScene("a.scene");
    // An additive load leaves a.scene active; b takes over only once a is unloaded.
    const Scene b = loadScene("B.scene", LoadSceneMode::Additive);
    EXPECT_TRUE(kept && !plain && SceneObject::find("a") && Scene::active() == a && Scene::find("b") == b);
    unloadSceneAsync(a);
    runFrames();
    EXPECT_TRUE(!a && !SceneObject::find("a") && SceneObject::find("b") && Scene::active() == b);
}

}  // namespace
