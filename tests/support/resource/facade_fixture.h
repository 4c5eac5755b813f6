#pragma once

#include "support/package_fixture.h"

namespace support {

/// A package fixture behind the resource facade, for the code that loads its content through the facade.
class FacadeFixture : public PackageFixture {
protected:
    /// Publishes version "v1" of what the builder holds, starts the facade's package back end over the loopback server
    /// and fetches every bundle, as the launcher does before it hands over.
    void publishAndStartFacade();
};

}  // namespace support
