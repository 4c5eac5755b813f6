#pragma once

#include "host/scene/behaviour.h"
#include "host/scene/transform.h"

namespace ovix::render {

/// On an anchor: makes a target object drift and sway around it with random forces, a centring spring and random
/// rotation, while playing. Ranges are (minimum, maximum) of draws that include both ends. Main thread.
class FloatingObj final : public host::Behaviour {
public:
    host::Ref<host::Transform> m_pTargetObj;  ///< What floats; nothing happens without it.
    float m_fCenterSpringValue = 10;          ///< Pull towards the anchor per unit of distance.
    float m_fDamping = 0.2f;                  ///< Velocity kept per step is 1 - this.
    float m_fResetRoteValue = 1;              ///< Time constant of the pull back to no rotation, seconds.
    host::Vec2 m_ChangeRandomForceTime{3, 5};
    host::Vec2 m_ChangeRandomRoteValueTime{3, 5};
    host::Vec2 m_RandomForceX{-2, 2};
    host::Vec2 m_RandomForceY{-2, 2};
    host::Vec2 m_RandomForceZ{-2, 2};
    host::Vec2 m_RandomRoteValueX{-10, 10};  ///< Degrees per second.
    host::Vec2 m_RandomRoteValueY{-10, 10};
    host::Vec2 m_RandomRoteValueZ{-10, 10};
    float m_fCurrentTime = 0;         ///< Left of the current force.
    float m_fCurrentTime_Recode = 0;  ///< Its full length.
    host::Vec3 m_vecRandomForce{};
    host::Vec3 m_vecCurrentVelocity{};
    float m_fCurrentRoteTime = 0;
    float m_fCurrentRoteTime_Recode = 0;
    host::Vec3 m_vecRandomRoteSpeed{};

    void Init();
    void DoUpdate();
    void DoMove(float deltaTime);
    void DoRote(float deltaTime);
    void CalculateRandomForce();
    void CalculateRandomRoteValue();
    void RandomTime();
    void RandomTime_Rote();

    static void describe(base::TypeBuilder<FloatingObj>& type);

private:
    void onFirstFrame() override { Init(); }
    void onUpdate() override;
};

}  // namespace ovix::render
