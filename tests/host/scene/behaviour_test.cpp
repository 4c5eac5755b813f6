/*
 * Drives components through their life cycle frame by frame and checks the exact order of the
 * hooks. Probes append "object.hook " to one string that the fixture owns, and take() hands that
 * string over and empties it, so that each comparison covers just what happened since the last
 * one. Other tests count calls through captured counters, read the clock or transforms, or load a
 * shared library that has the guest header in common with this program.
 */
#include <dlfcn.h>

#include "host/app/clock.h"
#include "host/scene/guest.h"
#include "support/host_test.h"

namespace {

using namespace host;
using testing::ElementsAre;
using testing::HasSubstr;

/// Writes each hook to the trace, then does whatever the test has planted for it.
struct Probe : Behaviour {
    std::string* trace = nullptr;
    std::map<std::string, std::function<void(Probe&)>> planted;
    int order = 0;

    // The note is written before the planted action runs, so a hook that throws or destroys its
    // own object still shows in the trace. Without contains(), operator[] would add an empty
    // function, and calling that throws.
    void note(const std::string& hook) {
        *trace += name() + "." + hook + " ";
        if (planted.contains(hook)) planted[hook](*this);
    }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onFirstFrame() override { note("first"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    int executionOrder() const override { return order; }
};

struct Behaviours : support::HostTest {
    // The lambda has to fill the probe in before onCreate runs, because note() writes through the
    // trace pointer.
    Ref<Probe> add(const Ref<SceneObject>& object, decltype(Probe::planted) planted = {}, int order = 0) {
        return object->addComponent<Probe>([&](Probe& probe) {
            probe.trace = &trace;
            probe.planted = planted;
            probe.order = order;
        });
    }
    std::string take() { return std::exchange(trace, ""); }
    std::string trace;
};

TEST_F(Behaviours, HooksRunInOrderAndSurviveExceptions) {
    const auto a = add(SceneObject::create("a"), {{"update", [](Probe&) { throw base::Error("boom"); }}});
    // Order -1 puts b ahead of a in the frame's passes. Create and enable ignore it, since they
    // run inside add().
    add(SceneObject::create("b"), {}, -1);
    EXPECT_EQ(take(), "a.create a.enable b.create b.enable ");
    // This only marks the object: a still takes part in the whole next frame and gets disable and
    // destroy at its end.
    destroy(&a->sceneObject());
    runFrames();
    EXPECT_EQ(take(), "b.first a.first b.update a.update b.late a.late a.disable a.destroy ");
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("boom")));
    EXPECT_FALSE(a);
    EXPECT_THROW(a->name(), base::NullReferenceError);
    // A reference to a destroyed component tests false and throws on use, yet it stays distinct
    // from one that never pointed anywhere.
    EXPECT_NE(a, Ref<Probe>());
}

TEST_F(Behaviours, CreationWaitsForTheHierarchyToBeActive) {
    const auto parent = SceneObject::create("p"), child = SceneObject::create("c");
    parent->setActive(false);
    child->transform().setParent(&parent->transform());
    add(child);
    runFrames();
    EXPECT_EQ(take(), "");
    parent->setActive(true);
    runFrames();
    // Switching off and on between frames repeats disable and enable, but not create or first,
    // which a component gets once.
    parent->setActive(false);
    parent->setActive(true);
    runFrames();
    EXPECT_EQ(take(), "c.create c.enable c.first c.update c.late c.disable c.enable c.update c.late ");
}

TEST_F(Behaviours, AnyHookMayDestroyItsOwnParent) {
    for (const char* hook : {"create", "enable", "first", "update", "late", "disable", "destroy"}) {
        const auto parent = SceneObject::create("p"), child = SceneObject::create("c");
        child->transform().setParent(&parent->transform());
        const auto probe = add(child, {{hook, [parent](Probe& self) {
                                            destroyImmediately(parent);
                                            self.order = 1;  // Still its memory.
                                        }}});
        runFrames();
        // The disable and destroy hooks have not run yet, so this call sets them off. For the
        // other hooks the probe is already gone, and the call must accept a dead reference.
        destroyImmediately(probe);
        runFrames();
        EXPECT_FALSE(parent || child || probe) << hook;
        // "c.destroy " has 10 characters, so a first match at size() - 10 means that destroy ran
        // once and nothing followed it.
        EXPECT_EQ(trace.find("c.destroy"), trace.size() - 10) << hook << ": " << take();
        // The message above calls take() only on a failure, so the trace must be emptied here for
        // the next hook.
        take();
    }
    EXPECT_THAT(errors(), ElementsAre());
}

TEST_F(Behaviours, AHookThatOneClassLeavesOutStillRunsForTheOthers) {
    // Each class below leaves out the hook that the one before it overrides, and they share passes in a mixed order.
    struct LateOnly : Behaviour {
        int* count = nullptr;
        void onLateUpdate() override { ++*count; }
    };
    int updates = 0, lates = 0;
    const auto object = SceneObject::create();
    std::vector<Ref<Probe>> probes;
    for (int i = 0; i < 3; ++i) {
        object->addComponent<LateOnly>([&](LateOnly& late) { late.count = &lates; });
        // The probes get the orders 1, 0 and -1, while the LateOnly components between them keep
        // the default.
        probes.push_back(add(object, {{"update", [&](Probe&) { ++updates; }}}, 1 - i));
    }
    runFrames(2);
    probes[1]->setEnabled(false);
    probes[1]->setEnabled(true);
    runFrames(2);
    EXPECT_EQ(updates, 3 * 4);
    EXPECT_EQ(lates, 3 * 4);
}

TEST_F(Behaviours, FixedStepsFollowScaledTime) {
    struct Counter : Behaviour {
        int steps = 0;
        void onFixedUpdate() override { steps += host::clock().deltaTime() == host::clock().fixedDeltaTime; }
    };
    const auto counter = SceneObject::create()->addComponent<Counter>();
    host::clock().fixedDeltaTime = 1.0f / 30;
    host::clock().timeScale = 0.5f;
    runFrames(120);
    // The 120 frames must span 2 s unscaled; half speed makes that 1 s, which holds 30 steps of
    // 1/30 s.
    EXPECT_EQ(counter->steps, 30);
}

TEST_F(Behaviours, ALoadedModuleSharesStaticsAndTypes) {
    void* const module = dlopen(support::loadableModule("guest_module").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(module) << dlerror();
    const auto visit = reinterpret_cast<const base::Type* (*)()>(dlsym(module, "visitHost"));
    // Comparing addresses shows that module and program use one and the same type object, not two
    // equal ones.
    EXPECT_EQ(visit(), &base::typeOf<Vec3>());
    // This reads the program's own static; a second copy inside the module would leave it at 0.
    EXPECT_EQ(Visits::count(), 1);
    EXPECT_TRUE(SceneObject::create()->addComponent(base::deref(base::findType("Guest, guest"))).as<Guest>());
}

TEST_F(Behaviours, ReparentingKeepsTheChosenPoseAndParentsMoveTheirChildren) {
    Transform& parent = SceneObject::create()->transform();
    Transform& child = SceneObject::create()->transform();
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale(Vec3(2));
    child.setPosition({4, 0, 0});
    child.setParent(&parent);
    // The child lies 4 along world x, which is the parent's forward after the quarter turn; the
    // scale of 2 halves that to 2 along local z.
    EXPECT_THAT(child.localPosition(), support::IsNear(Vec3(0, 0, 2)));
    EXPECT_THAT(child.worldScale(), support::IsNear(Vec3(1)));
    EXPECT_THAT(child.forward(), support::IsNear(axis::forward));
    parent.setPosition({0, 1, 0});
    // A NaN position is ignored, so the child stays where the parent's move of 1 upwards took it.
    child.setPosition(Vec3(NAN));
    EXPECT_THAT(child.position(), support::IsNear(Vec3(4, 1, 0)));
    EXPECT_THROW(parent.setParent(&child), base::ArgumentError);
    child.setParent(nullptr, Keep::LocalPose);
    EXPECT_THAT(child.position(), support::IsNear(Vec3(0, 0, 2)));
}

}  // namespace
