/*
 * Gathers the host's classes into one module behind a single call. registerTypes hands addTypes to
 * Module::once, and addTypes adds the core scene and asset classes, runs the maths, physics,
 * graphics and sound registrations, and then adds the UI and skeleton classes.
 */
#include "host/types.h"

#include "base/type_builder.h"
#include "host/assets/asset.h"
#include "host/gfx/types.h"
#include "host/gui/skeletal.h"
#include "host/math/types.h"
#include "host/physics/types.h"
#include "host/scene/behaviour.h"
#include "host/sound/sound_components.h"
#include "host/ui/controls.h"
#include "host/ui/distance_field_text.h"
#include "host/ui/gui_panel.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "host/ui/toggle.h"

namespace host {
namespace {

void addTypes(base::Module& module) {
    // Component and Behaviour go in ahead of the UI classes that extend them.
    module.add<Object, SceneObject, Component, Transform, Behaviour, Asset, TextAsset, FontAsset>();
    registerMathTypes(module);
    physics::registerPhysicsTypes(module);
    gfx::registerGfxTypes(module);
    sound::registerSoundTypes(module);
    module.add<ui::Graphic, ui::BaseMeshEffect, ui::Text, ui::Image, ui::RawImage, ui::DistanceFieldText,
               ui::DistanceFieldTextUI, ui::GuiPanel>();
    module.add<gui::SkeletonAnimation>();
}

}  // namespace

void registerTypes() { base::Module::once("host", addTypes, base::Module::Origin::Engine); }

}  // namespace host
