/*
 * Hands the UI types to a module in three calls; nothing here finds types by itself, so a new
 * behaviour needs its header included above and its name added to one of the lists.
 */
#include "extras/ui/types.h"

#include "base/type_builder.h"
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

namespace ovix::extras {

// Fields are not listed here: a behaviour such as `TypeWriter` names its base and its fields in
// its own static `describe`.
void registerUiTypes(base::Module& module) {
    module.add<EmojiTextData, EmojiText, TypeWriter, MeshTextColor>();
    module.add<ShaderTimeHelper4Graphic, ShaderTimeHelper4Rendeer, RotateSelf, RimEffectHelper, SetWaterHeight,
               TweenAlpha, UIButtonClickSound, AirWall, EffectColorHelper, AutoStrechImage, EmptyBehaviour>();
    module.add<UIButtonScale, FloatingEffect, ShaderPropertyChanger_Vector, ConversationAnimatorNoiseShaderHelper,
               RawImageBlurEffect, Line, LineRenderHelper>();
}

}  // namespace ovix::extras
