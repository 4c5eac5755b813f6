/*
 * Adds the character types to a module, in groups: actor behaviours, animation of eyelids and
 * pupils, fabric with its force fields, and bone fabric. `add` is given the concrete classes, so
 * their headers are included here. A class such as `KVPForceFieldManager` supplies a static
 * `describe` that names its base and stored fields.
 */
#include "render/character/types.h"

#include "base/type_builder.h"
#include "render/character/actor_chest_behavior.h"
#include "render/character/actor_eyelid_behaviors.h"
#include "render/character/actor_head_behaviors.h"
#include "render/character/actor_pupil_behaviors.h"
#include "render/character/bone_fabric_data.h"
#include "render/character/bone_fabric_system.h"
#include "render/character/face_rembrandt_ref_dir.h"
#include "render/character/force_field.h"
#include "render/character/kvp_fabric_rigidbody.h"
#include "render/character/kvp_force_field_manager.h"

namespace ovix::render {

void registerCharacterTypes(base::Module& module) {
    module.add<ActorChestBehavior, ActorHeadBehaviors, FaceRembrandtRefDir>();
    module.add<ActorEyelidBehaviors, ActorEyelidBehaviorsAnimGroup, ActorPupilBehaviors, ActorPupilBehaviorsCartoon>();
    module.add<KVPFabric, KVPFabricRigidbody, ForceField, KVPForceFieldManager>();
    module.add<BoneFabricElement, BoneFabricGroup, BoneFabricDataSet, BoneFabricSystem>();
}

}  // namespace ovix::render
