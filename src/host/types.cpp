#include "host/types.h"

#include "base/type_builder.h"
#include "host/assets/asset.h"
#include "host/gfx/types.h"
#include "host/math/types.h"
#include "host/physics/types.h"
#include "host/scene/behaviour.h"
#include "host/sound/sound_components.h"
#include "host/ui/raw_image.h"

namespace host {
namespace {

void addTypes(base::Module& module) {
    module.add<Object, SceneObject, Component, Transform, Behaviour, Asset, TextAsset, ui::RawImage>();
    registerMathTypes(module);
    physics::registerPhysicsTypes(module);
    gfx::registerGfxTypes(module);
    sound::registerSoundTypes(module);
}

}  // namespace

void registerTypes() { base::Module::once("host", addTypes, base::Module::Origin::Engine); }

}  // namespace host
