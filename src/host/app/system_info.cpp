/*
 * Builds one SystemInfo on the first request, from uname and the thread count, and hands out the
 * same mutable object from then on; if uname fails, the strings it would fill stay empty.
 */
#include "host/app/system_info.h"

#include <sys/utsname.h>

#include <thread>

#include "base/immortal.h"

namespace host {
namespace {

SystemInfo ofThisMachine() {
    SystemInfo info;
    // The standard lets hardware_concurrency return 0 when the count is unknown.
    info.processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    utsname name{};
    if (uname(&name) == 0) {
        info.operatingSystem = std::string(name.sysname) + " " + name.release;
        info.deviceName = name.nodename;
        info.processorType = name.machine;
    }
    return info;
}

}  // namespace

SystemInfo& systemInfo() {
    static base::Immortal<SystemInfo> info(ofThisMachine());
    return *info;
}

}  // namespace host
