#pragma once

#include <cstdint>

#include "host/fixed/convex_shape.h"
#include "host/scene/behaviour.h"

namespace ovix::extras {

/// Of developers' test scenes: every frame it places a box, a sphere, a cylinder and a capsule on each of two sets of
/// transforms, logs every touching pair, and times the convex-pair test against the fixed-point box queries. Main
/// thread.
class FixedPointTester : public host::Behaviour {
public:
    host::ConvexShape _boxA, _boxB, _sphereA, _sphereB, _cylinderA, _cylinderB, _capsuleA, _capsuleB;
    host::Ref<host::Transform> _boxTranxA, _boxTranxB, _sphereTranxA, _sphereTranxB;
    host::Ref<host::Transform> _cylinderTranxA, _cylinderTranxB, _capsuleTranxA, _capsuleTranxB;
    std::int32_t _testNum = 100;  ///< Repetitions of each timing.

    /// Numbers the collision lines of every tester in the process.
    static std::int32_t& n();

    static void describe(base::TypeBuilder<FixedPointTester>& type);

protected:
    void onFirstFrame() override;

private:
    void onUpdate() override;
    void placeShapes();
    void logTouchingPairs();
    void compareBoxQueries();
};

}  // namespace ovix::extras
