/*
 * Exercises the life cycle of entities and components in a world, mostly by changing the world
 * from inside its own update. An update runs a pre, a main and a late phase over the entities; a
 * separate fixed update runs the fixed hooks. Probe components log each hook and can run a planted
 * action there, which removes entities, adds them or lets go of the world. The trace shows which
 * hooks still ran and in what order. Later tests cover how graphic roots follow position, parent
 * and interpolation.
 */
#include "common/entities/game_world.h"

#include "host/app/clock.h"
#include "support/host_test.h"

namespace {

using namespace ovix::Entities;
using host::Vec3;
using support::IsNear;

/// Notes each hook as "name.hook", and runs what a test has planted for it, once.
struct Probe : GameComponent {
    Probe(std::string& trace, std::string name) : trace(trace), name(std::move(name)) {}

    void onInit() override { note("init"); }
    void onPreUpdate(float) override { note("pre"); }
    void onUpdate(float elapsed) override { note("mid", elapsed); }
    void onLateUpdate(float) override { note("late"); }
    void onFixedUpdate(float elapsed) override { note("fixed", elapsed); }
    void onDestroy() override { note("destroy"); }
    void onDisable() override { note("disable"); }
    void onDetach() override { note("detach"); }
    void onActiveChanged(bool active) override { note(active ? "on" : "off"); }

    void note(const std::string& hook, float elapsed = 0) {
        // The action runs before the hook is noted, so its effects come first in the trace: a
        // removal planted in a's mid reads "a.off a.mid". Clearing it beforehand keeps a nested
        // call of the same hook from running it again.
        if (const auto action = std::exchange(planted[hook], {})) action();
        trace += name + "." + hook + " ";
        // Hooks that pass no time leave the last value in place.
        if (elapsed != 0) lastElapsed = elapsed;
    }

    std::string& trace;
    std::string name;
    std::map<std::string, std::function<void()>> planted;
    float lastElapsed = 0;
};

// Components are unique by class, so further probes on one entity need classes of their own.
struct DerivedProbe : Probe {
    using Probe::Probe;
};
struct OtherProbe : Probe {
    using Probe::Probe;
};

class EntityWorld : public support::HostTest {
protected:
    /// An entity with a probe, in the world, which is its only owner.
    GameEntity& spawn(std::string name) {
        // The returned reference is valid only while the world holds the entity; tests that need
        // it longer take a shared pointer. The trace is cleared so that the hooks from adding it
        // do not show.
        const auto entity = std::make_shared<GameEntity>();
        entity->addComponent(std::make_shared<Probe>(trace, std::move(name)));
        world->addGameEntity(entity);
        trace.clear();
        return *entity;
    }
    static Probe& probe(GameEntity& entity) { return *entity.getComponent<Probe>(); }
    static Vec3 shownAt(GameEntity& entity) { return entity.getGraphicRoot()->transform().localPosition(); }

    std::string traceOfUpdate() {
        world->update(0.1f);
        return std::exchange(trace, "");
    }

    std::string trace;
    std::shared_ptr<GameWorld> world = std::make_shared<GameWorld>();
};

// Removal switches a off at once but defers its destruction to the late phase, where it gets
// "destroy" in place of "late". The pointer held here shows the component outlives its entity,
// with its link back cleared.
TEST_F(EntityWorld, AnEntityRemovedInTheMainPassIsDestroyedOnceInTheLatePass) {
    GameEntity& a = spawn("a");
    spawn("b");
    const auto root = a.getGraphicRoot();
    const auto component = a.getComponent<Probe>();
    component->planted["mid"] = [&] { world->removeGameEntity(base::shared(a)); };

    EXPECT_EQ(traceOfUpdate(), "a.pre b.pre a.off a.mid b.mid a.destroy b.late ");
    EXPECT_TRUE(component->isDestroyed());
    EXPECT_EQ(component->gameEntity(), nullptr);
    EXPECT_EQ(GameComponent::staticgame_components_count(), 1);
    // The root leaves the world at once, but its object goes only after the next frame.
    EXPECT_FALSE(root->transform().parent());
    runFrames();
    EXPECT_FALSE(root);
}

TEST_F(EntityWorld, RecyclingDuringAPassCostsTheOthersNoCall) {
    for (const auto& [hook, expected] : {std::pair{"pre", "a.off a.destroy a.pre b.pre b.mid b.late "},
                                         {"mid", "a.pre b.pre a.off a.destroy a.mid b.mid b.late "},
                                         {"late", "a.pre b.pre a.mid b.mid a.off a.destroy a.late b.late "}}) {
        world = std::make_shared<GameWorld>();
        GameEntity& a = spawn("a");
        spawn("b");
        probe(a).planted[hook] = [&] {
            world->removeGameEntity(base::shared(a));
            // Forces the deferred destruction now, while a's hook is still on the stack. The
            // component must survive until its hook returns, and b must keep its place in each
            // phase.
            world->updateRecycleEntity();
        };
        EXPECT_EQ(traceOfUpdate(), expected) << hook;
    }
}

TEST_F(EntityWorld, AnEntityAddedDuringAPassJoinsTheNextPass) {
    probe(spawn("a")).planted["pre"] = [&] { spawn("b"); };
    // b arrives during the pre phase, so it misses that one and takes part from the main phase on.
    EXPECT_EQ(traceOfUpdate(), "a.pre a.mid b.mid a.late b.late ");
}

TEST_F(EntityWorld, AnyHookMayEmptyTheWorld) {
    for (const std::string hook : {"pre", "mid", "late", "fixed", "destroy"}) {
        GameEntity& first = spawn("a");
        spawn("b");
        probe(first).planted[hook] = [&] { world->removeAllGameEntity(true); };
        // The destroy hook does not run by itself in an update, so the entity is flagged for
        // destruction to reach it.
        if (hook == "destroy") first.setNeedDestory(true);
        world->update(0.1f);
        world->fixedUpdate();
        EXPECT_THAT(world->getAllEntitys(), testing::IsEmpty()) << hook;
        EXPECT_EQ(GameComponent::staticgame_components_count(), 0) << hook;
    }
}

TEST_F(EntityWorld, AHookMayLetGoOfTheWorld) {
    const auto entity = base::shared(spawn("a"));
    // Drops the fixture's pointer to the world in the middle of its update. The world has to keep
    // itself alive until the update returns, which is why the mid and late phases still run.
    probe(*entity).planted["pre"] = [&] { world = nullptr; };
    EXPECT_EQ(traceOfUpdate(), "a.pre a.mid a.late ");
    EXPECT_EQ(entity->gameWorld(), nullptr);
}

TEST_F(EntityWorld, EntitiesOutliveTheirGraphicRoots) {
    GameEntity& entity = spawn("a");
    entity.lerpUpdate = true;
    // Takes the graphic roots beneath the world root with it, so the entity goes on without one.
    host::destroyImmediately(world->root());

    // A newcomer keeps its root, which has no world root to go under, nor a dead parent's root.
    const auto newcomer = std::make_shared<GameEntity>(), child = std::make_shared<GameEntity>();
    EXPECT_TRUE(world->addGameEntity(newcomer));
    EXPECT_THAT(world->getAllEntitys(), testing::Contains(newcomer));
    child->setParent(base::shared(entity));
    EXPECT_FALSE(child->getGraphicRoot()->transform().parent());

    entity.setPosition({1, 2, 3});
    entity.setName("renamed");
    entity.setRotation(host::Quat(0, 0, 1, 0));
    entity.setScale(2);
    entity.setParent(newcomer);
    world->fixedUpdate();
    EXPECT_EQ(traceOfUpdate(), "a.fixed a.pre a.mid a.late ");
    EXPECT_EQ(entity.name(), "renamed");
    EXPECT_EQ(entity.scale(), 2);
    EXPECT_EQ(entity.parent(), newcomer);
    // The position is still accepted, but with no root to read, the world position is the origin
    // and not {1, 2, 3}.
    EXPECT_THAT(entity.worldPos(), IsNear(Vec3()));
    EXPECT_THAT(entity.forward(), IsNear(host::axis::forward));
    world->removeAllGameEntity(true);
    // Ending the entity must still work without a root, and each hook comes once.
    EXPECT_EQ(trace, "a.off a.destroy ");
}

TEST_F(EntityWorld, AComponentRemovedDuringAPhaseCostsTheOthersNoCall) {
    for (const char* remover : {"a", "b"}) {
        world = std::make_shared<GameWorld>();
        GameEntity& entity = spawn("a");
        const auto first = entity.getComponent<Probe>();
        const auto second = std::make_shared<DerivedProbe>(trace, "b");
        entity.addComponent(second);
        entity.addComponent(std::make_shared<OtherProbe>(trace, "c"));
        // Uses up the pending init hooks so that they stay out of the compared trace.
        traceOfUpdate();

        (remover == std::string("a") ? first : second)->planted["mid"] = [&] { entity.removeComponent(first); };
        // Whether a component removes itself or is removed by the next one, detach and destroy
        // come at once and b and c still get each hook. Only a's late call is lost.
        const std::string removal = "a.detach a.destroy ";
        EXPECT_EQ(traceOfUpdate(), remover == std::string("a")
                                       ? "a.pre b.pre c.pre " + removal + "a.mid b.mid c.mid b.late c.late "
                                       : "a.pre b.pre c.pre a.mid " + removal + "b.mid c.mid b.late c.late ")
            << remover;
    }
}

TEST_F(EntityWorld, ComponentsAreUniqueByClassAndInitialisedLazily) {
    GameEntity& entity = spawn("a");
    const auto derived = std::make_shared<DerivedProbe>(trace, "d");
    // Same class as the probe already there, so it is refused; a derived class counts as a
    // different one.
    EXPECT_FALSE(entity.addComponent(std::make_shared<Probe>(trace, "twin")));
    EXPECT_TRUE(entity.addComponent(derived));
    derived->setEnable(false);
    derived->setEnable(false);
    // Two setEnable(false) calls give one disable. Init comes only when the update reaches the
    // component, even a disabled one, which then gets no phase hooks.
    EXPECT_EQ(traceOfUpdate(), "d.disable a.pre d.init a.mid a.late ");

    EXPECT_TRUE(entity.removeComponent(derived));
    EXPECT_FALSE(entity.removeComponent(derived));
    // An inactive entity is notified once and then left out of the update.
    entity.setActive(false);
    EXPECT_EQ(traceOfUpdate(), "d.detach d.destroy a.off ");
    EXPECT_TRUE(derived->isDestroyed());
}

TEST_F(EntityWorld, OnlyUnmanagedEntitiesGoUnderTheWorldRoot) {
    GameEntity& bound = spawn("a");
    const auto managed = std::make_shared<GameEntity>();
    EXPECT_TRUE(world->addGameEntity(managed, true));
    // The entity is already in the world; a different flag does not add it again.
    EXPECT_FALSE(world->addGameEntity(managed, false));
    EXPECT_EQ(bound.getGraphicRoot()->transform().parent(), &world->root()->transform());
    EXPECT_FALSE(managed->getGraphicRoot()->transform().parent());
}

TEST_F(EntityWorld, TheTimeMultipleSparesTheFixedPhase) {
    GameEntity& entity = spawn("a");
    entity.on("slow", {world.get(), &GameWorld::onTimeMultiple});
    // The handler takes a float and the value is not converted, so a double is rejected.
    EXPECT_THROW(entity.sendMessage("slow", 0.5), base::InvalidCastError);
    entity.sendMessage("slow", 0.5f);

    world->update(0.1f);
    // The multiple scales the time passed to the update, 0.1 * 0.5 = 0.05, while the fixed phase
    // below gets the clock's step unchanged.
    EXPECT_FLOAT_EQ(probe(entity).lastElapsed, 0.05f);
    world->fixedUpdate();
    EXPECT_EQ(probe(entity).lastElapsed, host::clock().fixedDeltaTime);
}

TEST_F(EntityWorld, PausingTwiceStillResumesAtTheOldSpeed) {
    world->setGameSpeed(2);
    world->setPause(true);
    // A second pause must not store the current speed of 0 as the one to return to.
    world->setPause(true);
    EXPECT_TRUE(world->pause());
    EXPECT_EQ(host::clock().timeScale, 0);
    world->setPause(false);
    EXPECT_EQ(host::clock().timeScale, 2);
}

TEST_F(EntityWorld, TheRootFollowsAtOnceThenByUpdateThenByInterpolation) {
    const auto entity = std::make_shared<GameEntity>();
    entity->setPosition({1, 0, 0});
    EXPECT_THAT(shownAt(*entity), IsNear(Vec3(1, 0, 0)));

    world->addGameEntity(entity);
    entity->setPosition({2, 0, 0});
    // Outside a world the root moves as soon as the position is set; inside, it waits for the next
    // update.
    EXPECT_THAT(shownAt(*entity), IsNear(Vec3(1, 0, 0)));
    world->update(0);
    EXPECT_THAT(shownAt(*entity), IsNear(Vec3(2, 0, 0)));

    host::clock().fixedDeltaTime = 1.f / 30;
    entity->lerpUpdate = true;
    // Records x = 2 as the starting point. After the position moves to 4, the root shows 3,
    // midway. Update gets 0 as its time, so the fraction does not come from that argument.
    world->fixedUpdate();
    entity->setPosition({4, 0, 0});
    runFrames(3);
    world->update(0);
    EXPECT_THAT(shownAt(*entity), IsNear(Vec3(3, 0, 0)));
}

TEST_F(EntityWorld, GraphicsAndChildrenKeepTheirLocalPose) {
    GameEntity& parent = spawn("p");
    GameEntity& child = spawn("c");
    parent.setPosition({10, 0, 0});
    child.setPosition({1, 0, 0});
    world->update(0);
    // Keeps the child's local position, not its place in the world, so it moves from x = 1 to x =
    // 11.
    child.setParent(base::shared(parent));
    // Set before there is a graphic, and applied to one attached later.
    child.setGameLayer(5);

    const auto first = host::SceneObject::create(), second = host::SceneObject::create();
    second->transform().setLocalPosition({0, 1, 0});
    // Setting a new graphic destroys the old one, but setting the same one again must not.
    for (const auto& graphic : {first, second, second}) child.setGraphic(graphic);
    child.setRenderVisible(false);
    runFrames();

    EXPECT_FALSE(first);
    // Parent 10 plus child 1 gives x = 11, and the graphic's own offset gives y = 1.
    EXPECT_THAT(second->transform().position(), IsNear(Vec3(11, 1, 0)));
    EXPECT_EQ(second->layer(), 5);
    EXPECT_FALSE(second->activeSelf());
}

}  // namespace
