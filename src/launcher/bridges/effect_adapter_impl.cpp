#include "launcher/bridges/effect_adapter_impl.h"

#include "host/scene/scene_object.h"
#include "render/scene/effect_setter_ex.h"

namespace ILBridge {

bool EffectAdapterImpl::isScaleRot(const host::Ref<host::SceneObject>& effectObj) {
    if (!effectObj) return true;
    const host::Ref<ovix::particle::EffectObject> marker = effectObj->getComponent<ovix::particle::EffectObject>();
    return !marker || marker->eRotType != ovix::particle::EffectObject::ERotType::ERT_Rot;
}

void EffectAdapterImpl::clearEffectCache() { ovix::particle::EffectSetterEx::clearEffectCache(); }

}  // namespace ILBridge
