/*
 * Builds the text of the memory report by combining the host's byte counters with the number that
 * the `GetUseMemory` slot returns.
 */
#include "common/bridge/bridge_helper.h"

#include "host/app/application.h"

namespace ovix {
namespace {

float megabytes(std::int64_t bytes) { return static_cast<float>(bytes) / (1 << 20); }

// A pool that reports a size of 0 yields 0 instead of a NaN; 50 of 200 gives 25.
float percent(float part, float whole) { return whole == 0 ? 0 : part / whole * 100; }

}  // namespace

std::string BridgeHelper::MemoryCounter::GetMemoryInfo() {
    const host::MemoryCounters bytes = host::memoryCounters();
    const float heapUsed = megabytes(bytes.scriptHeapUsed);
    const float heapSize = megabytes(bytes.scriptHeapSize);
    const float allocated = megabytes(bytes.engineAllocated);
    const float reserved = megabytes(bytes.engineReserved);
    // The slot call throws while unset, so `memoryInfo` then keeps its last text.
    memoryInfo = base::format("Managed:{0:0}/{1:0} {2:00.00}%\nEngine:{3:0}/{4:0} {5:00.00}%\napp:{6}/{7}", heapUsed,
                              heapSize, percent(heapUsed, heapSize), allocated, reserved, percent(allocated, reserved),
                              GetUseMemory(), host::deviceInfo().systemMemoryMb);
    return memoryInfo;
}

}  // namespace ovix
