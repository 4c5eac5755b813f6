/*
 * Adds five Platform types to the given module in a single call, so that the caller need not
 * include their headers itself.
 */
#include "launcher/channel/types.h"

#include "base/type_builder.h"
#include "launcher/channel/android_helpers.h"
#include "launcher/channel/platform_android_agg.h"
#include "launcher/channel/platform_mgr.h"

namespace ovix::launcher {

void registerChannelTypes(base::Module& module) {
    module.add<Platform::PlatformEnum, Platform::PlatformMgr, Platform::AggAdapterObject, Platform::TryNotchScreenFit,
               Platform::TryToFixSomeEngineBug>();
}

}  // namespace ovix::launcher
