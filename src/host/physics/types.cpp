/*
 * Registers the collider types and the rigid body with a module in one call.
 */
#include "host/physics/types.h"

#include "base/type_builder.h"
#include "host/physics/collider.h"
#include "host/physics/rigid_body.h"

namespace host::physics {

void registerPhysicsTypes(base::Module& module) { module.add<Collider, BoxCollider, SphereCollider, RigidBody>(); }

}  // namespace host::physics
