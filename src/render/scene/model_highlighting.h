#pragma once

#include <memory>

#include "host/math/curve.h"
#include "render/scene/material_anim_base.h"

namespace ovix::render {

/// Adds a rim colour and a main colour to selected slots of characters and props: a one-shot flash, and a lasting
/// highlight that fades in, pulses along a curve and fades out. The two are summed into the slots' blocks each frame.
/// A start call enables the component; it disables itself once both have stopped. Main thread.
class ModelHighlighting final : public MaterialAnimBase {
public:
    enum class StateEnum { Stop = 0, starting = 1, Running = 2, Ending = 3 };

    /// A flash.
    struct FlashingData {
        host::Color m_FresnelColor;
        host::Color m_MainColor;
        float m_fFlashingSpeed = 1;            ///< The flash lasts 1 / speed seconds.
        std::shared_ptr<host::Curve> m_Curve;  ///< Strength over 0 to 1. Shared by the running copies.

        FlashingData() { ResetCurve(); }
        /// A quick fall from 1 easing into 0.
        void ResetCurve();

        static void describe(base::TypeBuilder<FlashingData>& type);
    };

    /// A lasting highlight.
    struct AlwaysData {
        host::Color m_FresnelColor;
        host::Color m_MainColor;
        float m_fFadeInTime = 0.5f;   ///< Seconds.
        float m_fFadeOutTime = 0.5f;  ///< Seconds.
        float m_fFlashingSpeed = 1;   ///< Curve positions per second while running.
        bool m_bCurveEffectFresnelColor = false;
        bool m_bCurveEffectMainColor = false;
        std::shared_ptr<host::Curve> m_Curve;

        AlwaysData() { ResetCurve(); }
        /// A constant 1 that repeats both ways.
        void ResetCurve();

        static void describe(base::TypeBuilder<AlwaysData>& type);
    };

    std::vector<MaterialAnimBaseData> m_NeedFlashingModelList;
    AlwaysData m_pAlwaysData;      ///< Used when a start call passes none.
    FlashingData m_pFlashingData;  ///< Used when a start call passes none.

    bool CheckShader(const std::string& strShaderName, const host::gfx::Material& pMaterial,
                     const std::string& strKeyword) const override;
    using MaterialAnimBase::UpateRendererInList;
    void UpateRendererInList(Renderers RendererArray, bool bAddHideRenderer) override;

    /// Null takes the defaults.
    void Begin_Flashing(const FlashingData* pFlashingData = nullptr);
    bool Begin_Always(const AlwaysData* pAlwaysData = nullptr);
    void ForceStop_Flashing();
    /// Fades out.
    void Stop_Always();
    void ForceStop_Always();
    void CopyData_Flashing(const FlashingData& pData) { m_pFlashingData_Run = pData; }
    void CopyData_Always(const AlwaysData& pData) { m_pAlwaysData_Run = pData; }

    void RunFlashing(float deltaTime);
    void RunAlways(float deltaTime);
    void SetDataToShader();
    void DoUpdate();

    StateEnum FlashingState() const { return m_nState_Flashing; }
    StateEnum AlwaysState() const { return m_nState_Always; }

    static void describe(base::TypeBuilder<ModelHighlighting>& type);

private:
    void onUpdate() override { DoUpdate(); }

    StateEnum m_nState_Flashing = StateEnum::Stop;
    StateEnum m_nState_Always = StateEnum::Stop;
    float m_fRunTime_Flashing = 0;
    float m_fRunTime_Always = 0;
    float m_fValue_Flashing = 0;  ///< Blend weights.
    float m_fValue_Always = 0;
    float m_CurveValue_Always = 1;
    AlwaysData m_pAlwaysData_Run;
    FlashingData m_pFlashingData_Run;
    host::Color m_fromFresnelColor_Flashing, m_fromMainColor_Flashing;
    host::Color m_fromFresnelColor_Always, m_fromMainColor_Always;
    host::Color m_toFresnelColor_Flashing, m_toMainColor_Flashing;
    host::Color m_toFresnelColor_Always, m_toMainColor_Always;
    host::Color m_currentFresnelColor_Flashing, m_currentMainColor_Flashing;
    host::Color m_currentFresnelColor_Always, m_currentMainColor_Always;
};

void describe(base::TypeBuilder<ModelHighlighting::StateEnum>& type);

}  // namespace ovix::render
