/*
 * Replaces the global operator new so that each call raises one atomic counter, and lets
 * CountAllocations report how far it moved during its life. Memory comes from malloc, so the
 * delete forms here must release it with free.
 */
#include <atomic>
#include <cstdlib>
#include <new>

#include "support/figures.h"

namespace {
std::atomic<std::int64_t> allocations = 0;
}

// The array and non-throwing forms call this one.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory, so a size of 0 asks for
    // one byte.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace bench {

CountAllocations::CountAllocations(benchmark::State& state) : _state(state), _before(allocations) {}

CountAllocations::~CountAllocations() {
    const std::int64_t made = allocations - _before;
    // The count is divided by the iterations: 500 calls in 1,000 iterations are reported as 0.5.
    _state.counters["allocations"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

}  // namespace bench
