/*
 * Hangs a DoWaterWave component one unit above the origin, looking down, and puts flat boxes
 * beneath it as water or rock. A frame, or a direct call to DoWave(), looks for the nearest
 * collider and may add a ripple to the WaterLogic on it. The tests read that ripple list together
 * with the component's countdown to its next attempt.
 */
#include "render/scene/do_water_wave.h"

#include "host/physics/collider.h"
#include "render/scene/water_logic.h"
#include "support/host_test.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::Vec2;
using host::Vec3;
using support::IsNear;

constexpr int waterLayer = 4;

class WaterWaves : public support::HostTest {
protected:
    WaterWaves() {
        mover->transform().setPosition({0, 1, 0});
        mover->transform().setEulerAngles({90, 0, 0});  // Looking down.
    }

    /// A flat box whose top is at `top`.
    Ref<host::SceneObject> box(const char* name, float top, int layer) {
        // The box is 0.5 high, so its centre lies 0.25 below the requested top. A top of 0.25 puts
        // the centre at 0.
        const auto object = host::SceneObject::create(name);
        object->transform().setPosition({0, top - 0.25f, 0});
        object->setLayer(layer);
        object->addComponent<host::physics::BoxCollider>()->size = {10, 0.5f, 10};
        return object;
    }

    Ref<DoWaterWave> waves = host::SceneObject::create("boat")->addComponent<DoWaterWave>([](DoWaterWave& made) {
        // The search takes in every layer, but only bit 4 counts as water. A collider on another
        // layer can therefore be hit and block the water below it.
        made.m_nLayerMask = ~0u;
        made.m_nEffectiveLayerMask = 1u << waterLayer;
        // Both components of each pair are equal, so a value taken between them is exact and the
        // tests can compare it directly.
        made.m_fOnWaveTimeSpace = Vec2(0.3f);
        made.m_fDiffusionTime = Vec2(1);
        made.m_fWaveSize = Vec2(1.5f);
        made.m_fOnWaterWaveWidth = Vec2(0.07f);
        made.m_fPosOffset = Vec2(0.1f);
        made.m_fWaveRote = Vec2(45);
        made.m_fWaveClip = Vec2(4);
    });
    // Depends on waves, so it has to be declared after it.
    host::Transform* mover = &waves->transform();
};

TEST_F(WaterWaves, TheFirstUpdateStartsARippleAtTheWatersClosestPointPlusTheOffsets) {
    const auto water = box("lake", 0.25f, waterLayer)->addComponent<WaterLogic>();
    runFrames(1);
    ASSERT_EQ(water->m_RunTimeDataList.size(), 1u);
    const DoWaterWave::RunTimeData& ripple = water->m_RunTimeDataList.front();
    // The closest point of the water to (0, 1, 0) is (0, 0.25, 0). Adding the offset of 0.1 on
    // each axis gives (0.1, 0.35, 0.1).
    EXPECT_THAT(ripple.m_Pos, IsNear(Vec3(0.1f, 0.35f, 0.1f)));
    EXPECT_EQ(ripple.m_fDiffusionTime, 1);
    EXPECT_EQ(ripple.m_fWaveSize, 1.5f);
    EXPECT_EQ(ripple.m_fOnWaterWaveWidth, 0.07f);
    EXPECT_EQ(ripple.m_fWaveRote, 45);
    EXPECT_EQ(ripple.m_fWaveClip, 4);
    EXPECT_FALSE(waves->m_bReadyToDoWave);

    // Standing still makes no more; moving makes one once the wait is over.
    runFrames(30);
    EXPECT_EQ(water->m_RunTimeDataList.size(), 1u);
    mover->setPosition({0, 1, 0.1f});
    runFrames(1);
    EXPECT_EQ(water->m_RunTimeDataList.size(), 2u);
}

TEST_F(WaterWaves, TheNearestColliderDecidesAndOnlyWaterGetsARipple) {
    const auto water = box("lake", 0.25f, waterLayer)->addComponent<WaterLogic>();
    // The rock's top at 0.5 is 0.5 from the mover, the water's at 0.25 is 0.75 away. Layer 0 is
    // searched but is not in the effective mask, so the hit gives no ripple.
    box("rock", 0.5f, 0);
    runFrames(1);
    EXPECT_TRUE(water->m_RunTimeDataList.empty()) << "the rock is nearer";
    EXPECT_FALSE(waves->m_bReadyToDoWave);
    // The same frame that restarts the wait also counts it down once, leaving 0.3 - 1/60, about
    // 0.2833.
    EXPECT_NEAR(waves->m_fOnWaveTimeSpace_Current, 0.3f - 1.0f / 60, 1e-5f) << "the wait starts all the same";
}

TEST_F(WaterWaves, OutOfReachNothingIsFoundAndTheWaitRestarts) {
    const auto water = box("lake", -2, waterLayer)->addComponent<WaterLogic>();
    // Called directly and without a frame, so nothing is taken off the wait and it can be compared
    // with exactly 0.3. The water's top is 3 units below the mover.
    waves->DoWave();
    EXPECT_TRUE(water->m_RunTimeDataList.empty());
    EXPECT_EQ(waves->m_fOnWaveTimeSpace_Current, 0.3f);
}

}  // namespace
}  // namespace ovix::render
