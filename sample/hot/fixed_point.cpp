// Two oriented boxes in fixed point, as lock-step game logic tests them: a crate turned by 45 degrees reaches a wall
// that its unturned twin, at the same place, misses.

#include "base/format.h"
#include "extras/fixed_point/obb_intersects.h"
#include "sample/hot/sample_step.h"

namespace sample {
namespace {

using host::fixed::Fixed;
using host::fixed::FixedQuaternion;
using ovix::extras::ObbIntersects;

class FixedPointStep final : public Step {
public:
    void start(Frame&) override {}

    std::optional<Outcome> poll(Frame&) override {
        const ObbIntersects::ObbBox wall{{Fixed(3), 0, 0}, FixedQuaternion::identity(), {1, 2, 2}};
        // Unturned, the crate's half size of 1 ends at x = 1.9, short of the wall at 2; turned, its corner reaches
        // 0.9 + 1.41.
        const Fixed x = Fixed::fromFloat(0.9);
        const ObbIntersects::ObbBox crate{{x, 0, 0}, FixedQuaternion::identity(), {1, 1, 1}};
        ObbIntersects::ObbBox turned = crate;
        turned.rotation = FixedQuaternion::fromEuler(0, 45, 0);
        const bool straight = ObbIntersects::IntersectBoxBox(crate, wall);
        const bool corner = ObbIntersects::IntersectBoxBox(turned, wall);
        const auto verb = [](bool touches) { return touches ? "touches" : "misses"; };
        return Outcome{!straight && corner, base::format("the fixed-point crate {0} the wall, and turned by 45 degrees "
                                                         "{1} it",
                                                         verb(straight), verb(corner))};
    }
};

}  // namespace

std::unique_ptr<Step> fixedPointStep() { return std::make_unique<FixedPointStep>(); }

}  // namespace sample
