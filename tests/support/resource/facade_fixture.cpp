/*
 * Publishes a version, starts the facade against the fixture's server, then updates the main
 * package.
 */
#include "support/resource/facade_fixture.h"

#include "resource/resource_sys_initer.h"

namespace support {

void FacadeFixture::publishAndStartFacade() {
    publish("v1");
    bool started = false;
    GameCommonNs::ResourceSysIniter::init("Pkg", GameCommonNs::ResourceSysIniter::ERunMode::ERM_Network,
                                          {{"url", server.url()}}, [&] { started = true; });
    // A failed start returns from this function, so the update is skipped.
    ASSERT_TRUE(runUntil([&] { return started; }));
    update(*host::package::PackageManager::getPackage("MainPackage"));
}

}  // namespace support
