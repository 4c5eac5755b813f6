#include "render/character/types.h"

#include "base/type_builder.h"
#include "render/character/actor_chest_behavior.h"
#include "render/character/actor_eyelid_behaviors.h"
#include "render/character/actor_head_behaviors.h"
#include "render/character/actor_pupil_behaviors.h"
#include "render/character/face_rembrandt_ref_dir.h"

namespace ovix::render {

void registerCharacterTypes(base::Module& module) {
    module.add<ActorChestBehavior, ActorHeadBehaviors, FaceRembrandtRefDir>();
    module.add<ActorEyelidBehaviors, ActorEyelidBehaviorsAnimGroup, ActorPupilBehaviors, ActorPupilBehaviorsCartoon>();
}

}  // namespace ovix::render
