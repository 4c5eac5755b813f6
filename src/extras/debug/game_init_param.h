#pragma once

#include "base/type_fwd.h"
#include "launcher/channel/platform_enum.h"

namespace ovix::extras {

/// How a developer build starts.
enum class StartType { SelectCND = 0, ConnectCDN = 1, DirStart = 2 };
void describe(base::TypeBuilder<StartType>& type);

/// Which content server the test login offers.
enum class TestLoginCND { Select_CND = 0, Dir_1 = 1, Dir_2 = 2, Dir_3 = 3 };
void describe(base::TypeBuilder<TestLoginCND>& type);

/// The start parameters of a build, as authored with its scene.
struct GameInitParam {
    Platform::PlatformEnum platform = Platform::PlatformEnum::Test;
    StartType startType = StartType::SelectCND;
    bool release = false;
    TestLoginCND testLoginCND = TestLoginCND::Select_CND;

    /// Only the test channel shows the test login.
    bool showTestLogin() const { return platform == Platform::PlatformEnum::Test; }

    static void describe(base::TypeBuilder<GameInitParam>& type);
};

}  // namespace ovix::extras
