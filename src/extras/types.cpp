#include "extras/types.h"

#include "base/module.h"
#include "base/type_builder.h"
#include "extras/debug/camera_overdraw_monitor.h"
#include "extras/debug/fixed_point_tester.h"
#include "extras/debug/game_init_param.h"
#include "extras/debug/remote_debug_util.h"
#include "extras/debug/show_test_ui.h"
#include "extras/debug/test_scene_behaviours.h"
#include "extras/debug/ui_effect_previews.h"
#include "extras/debug/verion_item.h"
#include "extras/grass/grass_render_feature.h"
#include "extras/grass/grass_terrian.h"
#include "extras/grass/ground_generator.h"
#include "extras/ui/conversation_animator_noise_shader_helper.h"
#include "extras/ui/emoji_text.h"
#include "extras/ui/line.h"
#include "extras/ui/line_render_helper.h"
#include "extras/ui/marker_behaviours.h"
#include "extras/ui/mesh_text_color.h"
#include "extras/ui/raw_image_blur_effect.h"
#include "extras/ui/rim_effect_helper.h"
#include "extras/ui/rotate_self.h"
#include "extras/ui/set_water_height.h"
#include "extras/ui/shader_property_changer_vector.h"
#include "extras/ui/shader_time_helpers.h"
#include "extras/ui/tween_alpha.h"
#include "extras/ui/tween_behaviours.h"
#include "extras/ui/type_writer.h"
#include "launcher/types.h"

namespace ovix::extras {

void registerTypes() {
    launcher::registerTypes();
    base::Module::once("extras", [](base::Module& module) {
        // One line a folder.
        module.add<MeshCollisionTest, TestCtrl, TestFly, TestTools, CameraOverdrawMonitor, GameRecordPlayer, VerionItem,
                   GameInitParam, FixedPointTester>();
        module.add<UIEffectPreview, UIEffectTest_Dungeon, UIEffectTest_DungeonDoor, UIEffectTest_PVPView,
                   UIEffectTest_PromoteResultView, UIEffectTest_PvpRound, UIEffectTest_RankListView,
                   Test::UIEffectTest_Awaken, Test::UIEffectTest_Chapter, Test::UIEffectTest_Explore,
                   Test::UIEffectTest_ExploreResult, Test::UIEffectTest_NewChapter, Test::UIEffectTest_Normal>();
        module.add<GrassTerrian, GrassRenderFeature, GroundGenerator>();
        module.add<EmojiTextData, EmojiText, TypeWriter, MeshTextColor>();
        module.add<ShaderTimeHelper4Graphic, ShaderTimeHelper4Rendeer, RotateSelf, RimEffectHelper, SetWaterHeight,
                   TweenAlpha, UIButtonClickSound, AirWall, EffectColorHelper, AutoStrechImage, EmptyBehaviour>();
        module.add<UIButtonScale, FloatingEffect, ShaderPropertyChanger_Vector, ConversationAnimatorNoiseShaderHelper,
                   RawImageBlurEffect, Line, LineRenderHelper>();
    });
}

}  // namespace ovix::extras
