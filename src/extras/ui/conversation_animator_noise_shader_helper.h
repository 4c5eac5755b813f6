#pragma once

#include "host/gfx/material.h"
#include "host/math/color.h"
#include "host/scene/behaviour.h"
#include "host/ui/image.h"

namespace ovix::extras {

/// Pushes the scan-line noise of dialogue scenes and the snow over them to the materials of two UI images, every frame.
/// Main thread.
class ConversationAnimatorNoiseShaderHelper : public host::Behaviour {
public:
    float GanRaoXianZongXiangBaiFenBi = 1;      ///< Scan-line share.
    float GanRaoXianHengXiangBaiFenBi = 0.08f;  ///< Scan-line jitter.
    float ChuiZhiShuaXinChangDu = 0;            ///< Vertical jump.
    float ChuiZhiShuaXinSuDu = 0;               ///< Vertical jump speed.
    float ZuoYouDouDongFanWei = 0;              ///< Horizontal shake.
    float YanSeZuoYouPianYiCanShu = 0.04f;      ///< Colour drift.
    float YanSeZuoYouPianYiSuDu = 100;          ///< Colour drift speed.
    host::Color Color_ = host::colors::white;   ///< "Color", renamed so as not to hide the type.
    float XueHuaDaXiao = 100;                   ///< Snow flake size.
    float XueHuaTouMingDu = 0.5f;               ///< Snow opacity.
    host::Ref<host::ui::Image> nosieImage;
    host::Ref<host::ui::Image> snowImage;

    static void describe(base::TypeBuilder<ConversationAnimatorNoiseShaderHelper>& type);

private:
    void onUpdate() override;

    host::Ref<host::gfx::Material> _noiseMaterial;
    host::Ref<host::gfx::Material> _snowMaterial;
};

}  // namespace ovix::extras
