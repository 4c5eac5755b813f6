/*
 * Measures framework work that recurs while a game runs, from an idle dispatcher to a world of
 * moving entities. Each benchmark hands one step to the same helper, which runs it 100 times
 * before it starts to count and time. What a benchmark changes in shared state, such as the log
 * level or the shared device's scene, it restores or removes afterwards, because the others run in
 * the same process.
 */
#include "common/core/global_object.h"
#include "common/core/global_updater.h"
#include "common/core/job_dispatcher.h"
#include "common/core/loger.h"
#include "common/entities/game_world.h"
#include "common/pool/value_utils.h"
#include "support/figures.h"

namespace {

using namespace ovix::Entities;

/// Times `step` and counts its allocations, once caches and pools are warm.
template <class Step>
void measureWarm(benchmark::State& state, Step step) {
    for (int i = 0; i < 100; ++i) step();
    const bench::CountAllocations count(state);
    for (auto _ : state) step();
}

void idleJobDispatcher(benchmark::State& state) {
    ovix::JobDispatcher::Initialize();
    measureWarm(state, ovix::JobDispatcher::Update);
    ovix::JobDispatcher::destroy();
}
BENCHMARK(idleJobDispatcher);

void maskedLogging(benchmark::State& state) {
    // Remembers the level while switching logging off, so that it can be put back below.
    const std::uint32_t level = Loger::logLevel.exchange(0);
    // The length matters: if a masked call built a std::string from the text, that would show up
    // as an allocation.
    measureWarm(state, [] { Loger::Log("a text that is too long to be stored inline"); });
    Loger::logLevel = level;
}
BENCHMARK(maskedLogging);

void updaterPass(benchmark::State& state) {
    // Has an empty update, so the time is that of the pass over 1,000 entries and of the device
    // frame around it.
    struct Idle : ovix::common::ICustomUpdate {
        void updateCustom() override {}
    };
    support::Device& device = bench::device();
    for (int i = 0; i < 1000; ++i) ovix::common::GlobalUpdater::AddUpdate(std::make_shared<Idle>());
    measureWarm(state, [&] { device.runFrames(); });
    ovix::common::GlobalObject::destroy();
    device.runFrames();
}
BENCHMARK(updaterPass);

void cachedEvent(benchmark::State& state) {
    constexpr std::string_view name = "onCharacterAttributeChanged";
    ovix::EventOvix::EventDispatcher events;
    events.on(name, [](ovix::EventOvix::EventBase& event) { benchmark::DoNotOptimize(event.data().as<int>()); });
    // The handler reads the data as an int, so the value sent has to be one.
    measureWarm(state, [&] { events.dispatchCachedEvent(name, 7); });
}
BENCHMARK(cachedEvent);

void valueScope(benchmark::State& state) {
    // The scope opens and closes within the step, so every run covers taking eight boxes and
    // giving the scope up again.
    measureWarm(state, [] {
        const auto scope = Engine::OvxValueUtils::block();
        for (int i = 0; i < 8; ++i) Engine::OvxValueUtils::createValue(i, true);
    });
}
BENCHMARK(valueScope);

// Moves its entity in each update, so no entity in the measured world stays at rest.
struct Walker : GameComponent {
    void onUpdate(float elapsed) override {
        gameEntity()->setPosition(gameEntity()->position() + host::axis::forward * elapsed);
    }
};

void worldFrame(benchmark::State& state) {
    support::Device& device = bench::device();
    GameWorld world;
    for (int i = 0; i < state.range(0); ++i) {
        const auto entity = std::make_shared<GameEntity>();
        entity->addComponent(std::make_shared<Walker>());
        world.addGameEntity(entity);
    }
    measureWarm(state, [&] {
        world.fixedUpdate();
        world.update(1.f / 30);
    });
    world.removeAllGameEntity(true);
    host::destroy(world.root());
    device.runFrames();
}
BENCHMARK(worldFrame)->Arg(1000)->Arg(10000);

// Ten times the entities may take 12 times as long, which leaves a fifth above linear growth.
const bench::Figures figures{
    bench::timeAtMost("a world of 10,000 moving entities against 1,000", "worldFrame/10000", "worldFrame/1000", 12),
    bench::allocatesNothing("a frame of 10,000 moving entities", "worldFrame/10000"),
    bench::allocatesNothing("an update of an idle job dispatcher", "idleJobDispatcher"),
    bench::allocatesNothing("a log call whose level is off", "maskedLogging"),
    bench::allocatesNothing("a pass of the global updater", "updaterPass"),
    bench::allocatesNothing("a cached event", "cachedEvent"),
    bench::allocatesNothing("a scope of pooled value boxes", "valueScope"),
};

}  // namespace
