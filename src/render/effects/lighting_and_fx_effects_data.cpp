/*
 * Runs copy, zero, blend and publish operations over a whole list of effects, pairing those of two
 * profiles by index. A switch either lands at once or copies its two ends into scratch profiles,
 * which DoSwitch then blends a step at a time into this profile. The remaining time doubles as the
 * flag for a running blend, so setting it to zero cancels one.
 */
#include "render/effects/lighting_and_fx_effects_data.h"

namespace ovix::render {
namespace {

using LerpType = LightingAndFXEffectsData::LerpAndSetDataType;

// Entries are paired by position alone, so a shorter list means a profile of another kind; a
// longer one passes and its extra entries are ignored.
VelmirEffects& at(const std::vector<VelmirEffects*>& list, std::size_t index) {
    if (index >= list.size()) throw base::OutOfRangeError("profiles of a blend must be of one kind");
    return *list[index];
}

/// Which effects a blend pairs: null when the pair sits this blend out.
std::pair<VelmirEffects*, VelmirEffects*> blendPair(VelmirEffects& a, VelmirEffects& b, LerpType type) {
    // An inactive side is replaced by its zero twin, so an effect fades in from nothing or out to
    // nothing. FromTrue and ToTrue ask only the named side to be active, FromOrToTrue either side,
    // and FromOrAndTrue both. Under All every pair takes part, and the start side is used as it
    // is.
    switch (type) {
        case LerpType::All: return {&a, b.m_bIsActive ? &b : &b.ValueZero()};
        case LerpType::FromTrue:
            if (!a.m_bIsActive) return {};
            return {&a, b.m_bIsActive ? &b : &b.ValueZero()};
        case LerpType::ToTrue:
            if (!b.m_bIsActive) return {};
            return {a.m_bIsActive ? &a : &a.ValueZero(), &b};
        case LerpType::FromOrToTrue:
            if (!a.m_bIsActive && !b.m_bIsActive) return {};
            return {a.m_bIsActive ? &a : &a.ValueZero(), b.m_bIsActive ? &b : &b.ValueZero()};
        case LerpType::FromOrAndTrue:
            if (!a.m_bIsActive || !b.m_bIsActive) return {};
            return {&a, &b};
    }
    return {};
}

}  // namespace

LightingAndFXEffectsData::~LightingAndFXEffectsData() = default;

// Only the count is compared, so a kind has to pass the same effects in the same order on every
// call.
void LightingAndFXEffectsData::fillList(std::initializer_list<VelmirEffects*> effects) {
    if (m_AllVelmirEffectsList.size() == effects.size()) return;
    m_AllVelmirEffectsList.assign(effects);
}

void LightingAndFXEffectsData::SetValueZero() {
    for (VelmirEffects* effect : allEffects()) effect->CopyFrom(effect->ValueZero(), false);
}

void LightingAndFXEffectsData::CopyFrom(LightingAndFXEffectsData& pFrom) {
    const auto& from = pFrom.allEffects();
    const auto& own = allEffects();
    for (std::size_t i = 0; i < own.size(); ++i) own[i]->CopyFrom(at(from, i), true);
}

void LightingAndFXEffectsData::CopyFromUnsent(LightingAndFXEffectsData& pFrom) {
    const auto& from = pFrom.allEffects();
    const auto& own = allEffects();
    for (std::size_t i = 0; i < own.size(); ++i) own[i]->CopyFrom(at(from, i), false);
}

void LightingAndFXEffectsData::BeginLerp(LightingAndFXEffectsData& pFrom) {
    const auto& from = pFrom.allEffects();
    const auto& own = allEffects();
    for (std::size_t i = 0; i < own.size(); ++i) own[i]->BeginLerp(at(from, i));
}

void LightingAndFXEffectsData::LerpAndSetData(LightingAndFXEffectsData& pFrom, LightingAndFXEffectsData& pTo,
                                              float fLerp, LerpAndSetDataType nType) {
    const auto& from = pFrom.allEffects();
    const auto& to = pTo.allEffects();
    const auto& own = allEffects();
    for (std::size_t i = 0; i < own.size(); ++i) {
        const auto [a, b] = blendPair(at(from, i), at(to, i), nType);
        // A pair that sits out leaves this profile's effect with the values it already has,
        // neither zeroed nor published.
        if (a) own[i]->LerpAndSetData(*a, *b, fLerp);
    }
}

void LightingAndFXEffectsData::BeginSwitch(LightingAndFXEffectsData* pData, LightingAndFXEffectsData& LerpStart,
                                           LightingAndFXEffectsData& LerpTarget, DoSwitchType nType) {
    // A blend of no length would never take a step, leaving the old values under the new profile's name.
    if (nType == DoSwitchType::Normal && pData && !(pData->m_fSwitchTime > 0)) nType = DoSwitchType::On;
    switch (nType) {
        case DoSwitchType::On:
            if (!pData) throw base::NullReferenceError("a switch on needs a profile");
            // Clearing the time ends a blend still under way; otherwise the next DoSwitch would
            // write its old scratch values over the new profile.
            m_SwitchTime_Current = {0, 0};
            CopyFrom(*pData);
            SetDataToShader();
            break;
        case DoSwitchType::Off:
            m_SwitchTime_Current = {0, 0};
            SetValueZero();
            SetDataToShader();
            break;
        case DoSwitchType::Normal:
            if (!pData) throw base::NullReferenceError("a blended switch needs a profile");
            // The length is kept beside the countdown because DoSwitch divides by it. It is above
            // zero here, since a shorter one was turned into On above.
            m_SwitchTime_Current = {pData->m_fSwitchTime, pData->m_fSwitchTime};
            // The scratch pair is filled unpublished: the first blend step publishes.
            LerpStart.CopyFromUnsent(*this);
            // The start was taken from the running values, so a switch made in the middle of
            // another continues from what is on screen.
            LerpTarget.CopyFromUnsent(*pData);
            BeginLerp(*pData);
            break;
    }
}

bool LightingAndFXEffectsData::DoSwitch(float fDeltaTime, LightingAndFXEffectsData& LerpStart,
                                        LightingAndFXEffectsData& LerpTarget) {
    if (!(m_SwitchTime_Current.x > 0)) return false;
    m_SwitchTime_Current.x -= fDeltaTime;
    const float r = m_SwitchTime_Current.x / m_SwitchTime_Current.y;
    // The remaining share is limited to 0 to 1 and then turned round. With a length of 0.5 and a
    // first step of 0.1, 0.4 is left, so t is 0.2. A step that overshoots the end gives exactly 1,
    // and the call after it returns false.
    const float t = 1 - (r > 0 ? (r > 1 ? 1.0f : r) : 0.0f);
    LerpAndSetData(LerpStart, LerpTarget, t, LerpAndSetDataType::All);
    return true;
}

void LightingAndFXEffectsData::SetDataToShader() {
    for (VelmirEffects* effect : allEffects()) effect->SendDataToShader();
}

void LightingAndFXEffectsData::OnDestroy() {
    for (VelmirEffects* effect : allEffects()) effect->Release();
}

}  // namespace ovix::render
