#include "extras/debug/types.h"

#include "base/type_builder.h"
#include "extras/debug/camera_overdraw_monitor.h"
#include "extras/debug/fixed_point_tester.h"
#include "extras/debug/game_init_param.h"
#include "extras/debug/mesh_collision_test.h"
#include "extras/debug/remote_debug_util.h"
#include "extras/debug/show_test_ui.h"
#include "extras/debug/test_fly.h"
#include "extras/debug/test_tools.h"
#include "extras/debug/ui_effect_previews.h"
#include "extras/debug/verion_item.h"

namespace ovix::extras {

void registerDebugTypes(base::Module& module) {
    module.add<MeshCollisionTest, TestCtrl, TestFly, TestTools, CameraOverdrawMonitor, GameRecordPlayer, VerionItem,
               GameInitParam, FixedPointTester, ShowTestUI>();
    module.add<UIEffectPreview, UIEffectTest_Dungeon, UIEffectTest_DungeonDoor, UIEffectTest_PVPView,
               UIEffectTest_PromoteResultView, UIEffectTest_PvpRound, UIEffectTest_RankListView,
               Test::UIEffectTest_Awaken, Test::UIEffectTest_Chapter, Test::UIEffectTest_Explore,
               Test::UIEffectTest_ExploreResult, Test::UIEffectTest_NewChapter, Test::UIEffectTest_Normal>();
}

}  // namespace ovix::extras
