/*
 * Adds one action 16 times, then checks that removing, adding and invoking it allocates nothing.
 */
#include "common/core/action_list.h"
#include "support/figures.h"

namespace {

void actionListCycle(benchmark::State& state) {
    int calls = 0;
    ovix::common::ActionListWithOutGC list;
    const base::Delegate<void()> action = [&] { benchmark::DoNotOptimize(++calls); };
    for (int i = 0; i < 16; ++i) list.add(action);
    // Created after the list is filled, so the allocations of its initial growth stay out of the
    // count.
    const bench::CountAllocations count(state);
    for (auto _ : state) {
        list.del(action);
        list.add(action);
        list.invoke();
    }
}
BENCHMARK(actionListCycle);

const bench::Figures figures{bench::allocatesNothing("removing, adding and invoking actions", "actionListCycle")};

}  // namespace
