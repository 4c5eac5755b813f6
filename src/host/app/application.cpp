/*
 * Holds the application, device and screen facts, each in one instance built on first use, and
 * measures heap use on request. A request to quit is only recorded here.
 */
#include "host/app/application.h"

#include <malloc.h>

#include "base/immortal.h"
#include "base/type_builder.h"

namespace host {

void describe(base::TypeBuilder<Platform>& type) { OVIX_VALUES(type, Platform, Android, IOS, Windows, MacOS, Linux); }

std::string Application::setting(std::string_view name, std::string_view fallback) const {
    // A setting that is present but empty comes back empty; the fallback serves absent names only.
    const std::string* value = settings.find(name);
    return value ? *value : std::string(fallback);
}

void Application::quit(int code) {
    // The optional tells a request with code 0 from no request: after `quit(0)`, `quit(3)` changes
    // nothing.
    if (!exitCode) exitCode = code;
}

Application& application() {
    static base::Immortal<Application> instance;
    return *instance;
}

DeviceInfo& deviceInfo() {
    static base::Immortal<DeviceInfo> instance;
    return *instance;
}

Screen& screen() {
    static base::Immortal<Screen> instance;
    return *instance;
}

MemoryCounters memoryCounters() {
    // Game code and engine share one heap here; the engine's figures add the blocks that are mapped by themselves.
    const struct mallinfo2 heap = mallinfo2();
    const auto bytes = [](std::size_t count) { return static_cast<std::int64_t>(count); };
    // With arena 100, uordblks 60 and hblkhd 40, the four figures are 100, 60, 100 and 140.
    return {.scriptHeapSize = bytes(heap.arena),
            .scriptHeapUsed = bytes(heap.uordblks),
            .engineAllocated = bytes(heap.uordblks + heap.hblkhd),
            .engineReserved = bytes(heap.arena + heap.hblkhd)};
}

}  // namespace host
