#pragma once

#include <array>
#include <limits>
#include <memory>

#include "host/gfx/renderer.h"
#include "host/gfx/shader_values.h"
#include "host/math/curve.h"
#include "host/scene/behaviour.h"

namespace ovix::render {

/// The liquid in a container: a spring that sloshes when the container moves or turns, a dividing line and three
/// colour animations, handed to the container's shader in its renderer-wide block. Steps of 8 to 32 ms, while playing.
/// Main thread.
class BottledWater final : public host::Behaviour {
public:
    /// One colour animation along a gradient.
    struct ChangeColorData {
        bool m_bEnable = false;
        float m_fSpeed = 0;  ///< Gradient positions per second.
        host::Gradient m_Gradient;
        float m_fEvaluateValue = 0;
        host::Color m_CurrentColor = host::colors::white;

        const host::Color& CurrentColor() const { return m_CurrentColor; }
        void ResetEvaluateValue() { m_fEvaluateValue = 0; }
        /// A step that would pass position 1 goes back to exactly 0.
        void DoUpdate(float fDeltaTime);

        static void describe(base::TypeBuilder<ChangeColorData>& type);
    };

    /// Marks a previous value that does not exist yet.
    static constexpr float noValue = std::numeric_limits<float>::max();
    static constexpr host::Vec3 m_vecMaxValue{noValue, noValue, noValue};

    float m_fDividingLinePos = 0;
    float m_fMass = 0.7f;  ///< The spring answers velocity changes with 1 - this.
    float m_fSpringCoefficient = 20;
    float m_fDamp = 0.02f;     ///< Accelerations are scaled by 1 - this.
    float m_fRoteWave = 0.5f;  ///< Slosh from turning; 0 or less: none.
    std::shared_ptr<ChangeColorData> m_pChangeColorData_Surface = std::make_shared<ChangeColorData>();
    std::shared_ptr<ChangeColorData> m_pChangeColorData_Divide = std::make_shared<ChangeColorData>();
    std::shared_ptr<ChangeColorData> m_pChangeColorData_Body = std::make_shared<ChangeColorData>();
    host::Ref<host::gfx::Renderer> m_pRenderer;
    host::Vec3 m_LastFramePos = m_vecMaxValue;
    std::array<host::Vec3, 2> m_LastFrameRote{m_vecMaxValue,
                                              m_vecMaxValue};  ///< Euler angles: last step, the one before.
    host::Vec3 m_vecLastFrameVelocity{};
    host::Vec3 m_WaveSpring{};  ///< World space.
    host::Vec3 m_vecSpringAcceleration{};
    float m_fDeltaTime = 0;  ///< Seconds gathered and not yet simulated.
    std::unique_ptr<host::gfx::PropertyBlock> m_pBlock;

    void Init();
    void DoUpdate();
    void SetDataToShader();

    static void describe(base::TypeBuilder<BottledWater>& type);

private:
    void onUpdate() override;
};

}  // namespace ovix::render
