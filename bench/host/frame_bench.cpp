/*
 * Measures three per-frame costs of the host layer: components that do nothing, a routine nested
 * in another, and a dispatch to eight handlers. Each benchmark builds its objects and warms up
 * where frames are involved, then times a bare loop while a counter watches allocations. The
 * figures at the end refer to the results by benchmark name and argument, so a renamed benchmark
 * needs its figure renamed too.
 */
#include "host/app/frame_loop.h"
#include "host/scene/behaviour.h"
#include "support/figures.h"

namespace {

class Idle : public host::Behaviour {};

void idleFrame(benchmark::State& state) {
    support::Device& device = bench::device();
    const auto object = host::SceneObject::create();
    for (int i = 0; i < state.range(0); ++i) object->addComponent<Idle>();
    device.runFrames(2);
    {
        // The inner block ends the counter's scope before the object and its components are
        // destroyed.
        const bench::CountAllocations count(state);
        for (auto _ : state) device.runFrames();
    }
    host::destroyImmediately(object);
}
BENCHMARK(idleFrame)->Arg(1000)->Arg(10000);

host::Routine forever() {
    // Never finishes, so there is a step to take in every measured frame.
    for (;;) co_yield host::nextFrame;
}

host::Routine around(host::Routine inner) { co_yield inner; }

void routineStep(benchmark::State& state) {
    support::Device& device = bench::device();
    const host::Routine routine = host::startRoutine(around(forever()));
    device.runFrames(2);
    const bench::CountAllocations count(state);
    for (auto _ : state) device.runFrames();
    routine.stop();
}
BENCHMARK(routineStep);

void multicastDispatch(benchmark::State& state) {
    int sum = 0;
    base::Multicast<int> handlers;
    // XOR keeps the sum bounded however long the loop runs: eight handlers each flip the same bit,
    // so a dispatch of 1 takes it from 0 back to 0.
    for (int i = 0; i < 8; ++i) handlers += [&sum](int value) { sum ^= value; };
    const bench::CountAllocations count(state);
    for (auto _ : state) handlers(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(multicastDispatch);

const bench::Figures figures{
    bench::timeAtMost("a frame of 10,000 idle behaviours against 1,000", "idleFrame/10000", "idleFrame/1000", 12),
    bench::allocatesNothing("a frame of 10,000 idle behaviours", "idleFrame/10000"),
    bench::allocatesNothing("a frame with a step of a nested routine", "routineStep"),
    bench::allocatesNothing("a multicast dispatch to 8 handlers", "multicastDispatch"),
};

}  // namespace
