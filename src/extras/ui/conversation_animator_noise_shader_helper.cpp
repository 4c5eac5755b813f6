/*
 * Copies the component's tunable values into shader properties of two materials on each update,
 * one for noise and one for snow. The two halves are independent: each takes its material from its
 * image, holds it in a member and writes to it from the next update on. The values and both images
 * are registered by name in describe, while the held materials are not.
 */
#include "extras/ui/conversation_animator_noise_shader_helper.h"

#include "base/type_builder.h"

namespace ovix::extras {

void ConversationAnimatorNoiseShaderHelper::onUpdate() {
    // A material is taken once its image is set; its values follow from the next frame on.
    if (_noiseMaterial) {
        _noiseMaterial->setFloat("_ScanLinePercent", GanRaoXianZongXiangBaiFenBi);
        _noiseMaterial->setFloat("_ScanLineJitter", GanRaoXianHengXiangBaiFenBi);
        _noiseMaterial->setFloat("_VerticalJump", ChuiZhiShuaXinChangDu);
        _noiseMaterial->setFloat("_VerticalJumpSpeed", ChuiZhiShuaXinSuDu);
        _noiseMaterial->setFloat("_HorizontalShake", ZuoYouDouDongFanWei);
        _noiseMaterial->setFloat("_ColorDriftX", YanSeZuoYouPianYiCanShu);
        _noiseMaterial->setFloat("_ColorDriftY", YanSeZuoYouPianYiSuDu);
        _noiseMaterial->setColor("_Color", Color_);
    } else if (nosieImage) {
        // Reached only while no material is held. A null result leaves the member empty, so the
        // next update asks again.
        _noiseMaterial = nosieImage->materialForRendering();
    }
    if (_snowMaterial) {
        _snowMaterial->setFloat("_Size", XueHuaDaXiao);
        // Only the alpha varies: the default opacity gives (1, 1, 1, 0.5).
        _snowMaterial->setColor("_Color", host::Color(1, 1, 1, XueHuaTouMingDu));
    } else if (snowImage) {
        _snowMaterial = snowImage->materialForRendering();
    }
}

void ConversationAnimatorNoiseShaderHelper::describe(base::TypeBuilder<ConversationAnimatorNoiseShaderHelper>& type) {
    using Self = ConversationAnimatorNoiseShaderHelper;
    type.extends<host::Behaviour>();
    type.field("GanRaoXianZongXiangBaiFenBi", &Self::GanRaoXianZongXiangBaiFenBi);
    type.field("GanRaoXianHengXiangBaiFenBi", &Self::GanRaoXianHengXiangBaiFenBi);
    type.field("ChuiZhiShuaXinChangDu", &Self::ChuiZhiShuaXinChangDu);
    type.field("ChuiZhiShuaXinSuDu", &Self::ChuiZhiShuaXinSuDu);
    type.field("ZuoYouDouDongFanWei", &Self::ZuoYouDouDongFanWei);
    type.field("YanSeZuoYouPianYiCanShu", &Self::YanSeZuoYouPianYiCanShu);
    type.field("YanSeZuoYouPianYiSuDu", &Self::YanSeZuoYouPianYiSuDu);
    // The one field whose registered name differs from its member, which carries a trailing
    // underscore.
    type.field("Color", &Self::Color_);
    type.field("XueHuaDaXiao", &Self::XueHuaDaXiao);
    type.field("XueHuaTouMingDu", &Self::XueHuaTouMingDu);
    type.field("nosieImage", &Self::nosieImage);
    type.field("snowImage", &Self::snowImage);
}

}  // namespace ovix::extras
