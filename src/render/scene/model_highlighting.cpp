#include "render/scene/model_highlighting.h"

#include <algorithm>

#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/app/clock.h"

namespace ovix::render {
namespace {

using host::Color;

/// Unclamped, and exact at both ends, which `host::lerpUnclamped` is not at 1.
Color lerp(const Color& from, const Color& to, float weight) { return from * (1 - weight) + to * weight; }

Color withoutAlpha(Color color) {
    color.a = 0;
    return color;
}

/// Past its end when the duration is 0 or less, also in a frame that takes no time.
float progress(float time, float duration) { return duration > 0 ? time / duration : 1; }

}  // namespace

void ModelHighlighting::FlashingData::ResetCurve() {
    m_Curve = std::make_shared<host::Curve>();
    m_Curve->keys = {{0, 1, -0.80761f, -0.80761f}, {1, 0, -0.0258f, -0.0258f}};
}

void ModelHighlighting::AlwaysData::ResetCurve() {
    m_Curve = std::make_shared<host::Curve>();
    m_Curve->keys = {{0, 1, 0, 0}, {1, 1, 0, 0}};
    m_Curve->preWrap = m_Curve->postWrap = host::WrapMode::Loop;
}

bool ModelHighlighting::CheckShader(const std::string& strShaderName, const host::gfx::Material& /*pMaterial*/,
                                    const std::string& /*strKeyword*/) const {
    return strShaderName == "Korvane/CartoonActor" || strShaderName == "Korvane/CartoonActorEX" ||
           isScenePropShader(strShaderName);
}

void ModelHighlighting::UpateRendererInList(Renderers RendererArray, bool bAddHideRenderer) {
    UpateRendererInList(m_NeedFlashingModelList, RendererArray, "", bAddHideRenderer);
}

void ModelHighlighting::Begin_Flashing(const FlashingData* pFlashingData) {
    setEnabled(true);
    CopyData_Flashing(pFlashingData ? *pFlashingData : m_pFlashingData);
    m_toFresnelColor_Flashing = m_pFlashingData_Run.m_FresnelColor;
    m_toMainColor_Flashing = m_pFlashingData_Run.m_MainColor;
    m_fromFresnelColor_Flashing = m_fromMainColor_Flashing = Color();
    m_fRunTime_Flashing = m_fValue_Flashing = 0;
    m_nState_Flashing = StateEnum::Running;
}

bool ModelHighlighting::Begin_Always(const AlwaysData* pAlwaysData) {
    setEnabled(true);
    CopyData_Always(pAlwaysData ? *pAlwaysData : m_pAlwaysData);
    m_toFresnelColor_Always = m_pAlwaysData_Run.m_FresnelColor;
    m_toMainColor_Always = m_pAlwaysData_Run.m_MainColor;
    if (m_nState_Always != StateEnum::Stop) {
        // A restart blends from what is shown.
        m_fromFresnelColor_Always = m_currentFresnelColor_Always;
        m_fromMainColor_Always = m_currentMainColor_Always;
    } else {
        m_fromFresnelColor_Always.a = m_fromMainColor_Always.a = 0;
    }
    m_fRunTime_Always = m_fValue_Always = 0;
    m_nState_Always = StateEnum::starting;
    return true;
}

void ModelHighlighting::Stop_Always() {
    m_fromFresnelColor_Always = withoutAlpha(m_pAlwaysData_Run.m_FresnelColor);
    m_fromMainColor_Always = withoutAlpha(m_pAlwaysData_Run.m_MainColor);
    m_toFresnelColor_Always = m_currentFresnelColor_Always;
    m_toMainColor_Always = m_currentMainColor_Always;
    m_fRunTime_Always = m_fValue_Always = 0;
    m_nState_Always = StateEnum::Ending;
}

void ModelHighlighting::ForceStop_Flashing() {
    m_currentFresnelColor_Flashing = m_currentMainColor_Flashing = Color();
    m_fRunTime_Flashing = m_fValue_Flashing = 0;
    m_nState_Flashing = StateEnum::Stop;
}

void ModelHighlighting::ForceStop_Always() {
    m_fromFresnelColor_Always = m_fromMainColor_Always = Color();
    m_toFresnelColor_Always = m_toMainColor_Always = Color();
    m_currentFresnelColor_Always = m_currentMainColor_Always = Color();
    m_fRunTime_Always = m_fValue_Always = 0;
    m_nState_Always = StateEnum::Stop;
}

void ModelHighlighting::RunFlashing(float deltaTime) {
    switch (m_nState_Flashing) {
        case StateEnum::Running: {
            m_fRunTime_Flashing += deltaTime;
            float t = m_fRunTime_Flashing * m_pFlashingData_Run.m_fFlashingSpeed;
            if (t >= 1) {
                t = 1;
                m_fRunTime_Flashing = 0;
                m_nState_Flashing = StateEnum::Stop;
            }
            const float value = m_pFlashingData_Run.m_Curve ? m_pFlashingData_Run.m_Curve->evaluate(t) : 0;
            m_fValue_Flashing = value > 0 ? value : 0;
            break;
        }
        case StateEnum::starting:
        case StateEnum::Ending:
            m_nState_Flashing = StateEnum::Stop;
            m_fValue_Flashing = 0;
            break;
        case StateEnum::Stop:
        default: m_fValue_Flashing = 0; break;
    }
}

void ModelHighlighting::RunAlways(float deltaTime) {
    const AlwaysData& data = m_pAlwaysData_Run;
    const auto curveAt = [&](float time) { return data.m_Curve ? data.m_Curve->evaluate(time) : 0; };
    switch (m_nState_Always) {
        case StateEnum::starting:
            m_fRunTime_Always += deltaTime;
            m_CurveValue_Always = curveAt(0);
            m_fValue_Always = progress(m_fRunTime_Always, data.m_fFadeInTime);
            if (m_fValue_Always >= 1) {
                m_fRunTime_Always = 0;
                m_fValue_Always = 1;
                m_nState_Always = StateEnum::Running;
            }
            break;
        case StateEnum::Running:
            m_fValue_Always = 1;
            m_fRunTime_Always += deltaTime;
            m_CurveValue_Always = curveAt(m_fRunTime_Always * data.m_fFlashingSpeed);
            break;
        case StateEnum::Ending: {
            m_fRunTime_Always += deltaTime;
            float gone = progress(m_fRunTime_Always, data.m_fFadeOutTime);
            if (gone >= 1) {
                m_fRunTime_Always = 0;
                m_nState_Always = StateEnum::Stop;
                gone = 1;
            }
            m_fValue_Always = 1 - gone;
            break;
        }
        case StateEnum::Stop:
        default:
            m_fValue_Always = 0;
            m_CurveValue_Always = 1;
            break;
    }
}

void ModelHighlighting::SetDataToShader() {
    const float vF = m_fValue_Flashing;
    const float vA = m_fValue_Always;
    const Color targetFresnel = m_pAlwaysData_Run.m_bCurveEffectFresnelColor
                                    ? m_toFresnelColor_Always * m_CurveValue_Always
                                    : m_toFresnelColor_Always;
    const Color targetMain =
        m_pAlwaysData_Run.m_bCurveEffectMainColor ? m_toMainColor_Always * m_CurveValue_Always : m_toMainColor_Always;
    m_currentFresnelColor_Always = lerp(m_fromFresnelColor_Always, targetFresnel, vA);
    m_currentMainColor_Always = lerp(m_fromMainColor_Always, targetMain, vA);
    m_currentFresnelColor_Flashing = lerp(m_fromFresnelColor_Flashing, m_toFresnelColor_Flashing, vF);
    m_currentMainColor_Flashing = lerp(m_fromMainColor_Flashing, m_toMainColor_Flashing, vF);

    Color fresnel = m_currentFresnelColor_Always + m_currentFresnelColor_Flashing;
    Color main = m_currentMainColor_Always + m_currentMainColor_Flashing;
    fresnel.a = std::min(fresnel.a, 1.0f);
    main.a = std::min(main.a, 1.0f);

    static const host::gfx::PropertyId m_nModelFlashingFresnelID = "m_ModelFlashing_Fresnel";
    static const host::gfx::PropertyId m_nModelFlashingMainID = "m_ModelFlashing_Main";
    forEachBlock(m_NeedFlashingModelList, "缺少闪烁渲染器", [&](host::gfx::PropertyBlock& block) {
        block.setColor(m_nModelFlashingFresnelID, fresnel);
        block.setColor(m_nModelFlashingMainID, main);
    });
}

void ModelHighlighting::DoUpdate() {
    if (!host::application().isPlaying) return;
    const float dt = host::clock().deltaTime();
    RunFlashing(dt);
    RunAlways(dt);
    SetDataToShader();
    if (m_nState_Flashing == StateEnum::Stop && m_nState_Always == StateEnum::Stop) setEnabled(false);
}

void describe(base::TypeBuilder<ModelHighlighting::StateEnum>& type) {
    OVIX_VALUES(type, ModelHighlighting::StateEnum, Stop, starting, Running, Ending);
}

void ModelHighlighting::FlashingData::describe(base::TypeBuilder<FlashingData>& type) {
    OVIX_FIELDS(type, FlashingData, m_FresnelColor, m_MainColor, m_fFlashingSpeed);
}

void ModelHighlighting::AlwaysData::describe(base::TypeBuilder<AlwaysData>& type) {
    OVIX_FIELDS(type, AlwaysData, m_FresnelColor, m_MainColor, m_fFadeInTime, m_fFadeOutTime, m_fFlashingSpeed,
                m_bCurveEffectFresnelColor, m_bCurveEffectMainColor);
}

void ModelHighlighting::describe(base::TypeBuilder<ModelHighlighting>& type) {
    type.extends<MaterialAnimBase>();
    OVIX_FIELDS(type, ModelHighlighting, m_NeedFlashingModelList, m_pAlwaysData, m_pFlashingData);
}

}  // namespace ovix::render
