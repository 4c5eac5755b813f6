#include "extras/debug/remote_debug_util.h"

#include "host/app/developer_tools.h"
#include "host/ui/immediate_gui.h"
#include "support/host_test.h"

namespace ovix::extras {
namespace {

using DeveloperScene = support::HostTest;

TEST_F(DeveloperScene, TheReporterButtonOpensTheLogViewerAndThenGoes) {
    const auto player = host::SceneObject::create("player")->addComponent<GameRecordPlayer>();
    EXPECT_EQ(GameRecordPlayer::me(), player);
    runFrames();
    ASSERT_EQ(host::gui::drawnLabels().size(), 1u);
    EXPECT_EQ(host::gui::drawnLabels()[0].text, "Reporter");
    host::gui::click({50, 20});
    runFrames();
    EXPECT_FALSE(host::logViewer().isHidden());
    runFrames();
    EXPECT_TRUE(host::gui::drawnLabels().empty());

    const auto kept = host::SceneObject::create("kept");
    RemoteDebugUtil::AddDontDestroyOnLoadObject(kept);
    RemoteDebugUtil::objList().push_back(kept);
    RemoteDebugUtil::LoadDontDestroyOnLoadObject();
    EXPECT_EQ(host::inspectionServer().keptObjects().size(), 1u);
}

}  // namespace
}  // namespace ovix::extras
