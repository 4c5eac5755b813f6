/*
 * On a key press, repeats one sweep of the object's rigid body and logs whether it hit and how
 * long the whole run took.
 */
#include "extras/debug/mesh_collision_test.h"

#include <chrono>

#include "base/format.h"
#include "base/type_builder.h"
#include "host/app/input.h"
#include "host/app/log.h"
#include "host/physics/rigid_body.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"

namespace ovix::extras {

// May find no body, in which case `onUpdate` ignores the key.
void MeshCollisionTest::onCreate() { _body = sceneObject().getComponent<host::physics::RigidBody>(); }

void MeshCollisionTest::onUpdate() {
    if (!host::input().wentDown(host::Key::Space) || !_body) return;
    // Each press reports on its own sweeps, so a miss after a hit reads as a miss.
    aboutToCollide = false;
    const auto start = std::chrono::steady_clock::now();
    // Every pass sweeps the same direction and distance; repeating makes the time measurable in
    // whole milliseconds. A count of 0 sweeps nothing and reports a miss.
    for (std::int32_t i = 0; i < testCount; ++i)
        if (const auto hit = _body->sweep(transform().forward(), collisionCheckDistance)) {
            aboutToCollide = true;
            // Written on a hit alone, so after a miss it still holds an earlier distance; read it
            // together with `aboutToCollide`.
            distanceToCollision = hit->distance;
        }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    host::logInfo(base::format(aboutToCollide ? "碰撞了，共测试 {0} 次，共消耗 {1} 毫秒"
                                              : "未碰撞，共测试 {0} 次，共消耗 {1} 毫秒",
                               testCount, static_cast<std::int64_t>(elapsed)),
                  this);
}

void MeshCollisionTest::describe(base::TypeBuilder<MeshCollisionTest>& type) {
    type.extends<host::Behaviour>();
    type.field("testCount", &MeshCollisionTest::testCount);
    type.field("collisionCheckDistance", &MeshCollisionTest::collisionCheckDistance);
}

}  // namespace ovix::extras
