#pragma once

#include <vector>

#include "base/type_fwd.h"
#include "host/math/vector.h"
#include "render/effects/velmir_effects.h"

namespace ovix::render {

/// A profile: one effect of each class of its kind, copied, zeroed, blended and published together, and a running
/// switch towards another profile. Effects are paired by their place in the list. Not copyable, since the list points
/// at the profile's own effects. Main thread.
class LightingAndFXEffectsData {
public:
    /// The stored parameters, by name.
    static void describe(base::TypeBuilder<LightingAndFXEffectsData>& type);

    enum class DoSwitchType : int { Normal = 0, Off = 1, On = 2 };
    enum class LerpAndSetDataType : int { All = 0, FromTrue = 1, ToTrue = 2, FromOrToTrue = 3, FromOrAndTrue = 4 };

    LightingAndFXEffectsData() = default;
    LightingAndFXEffectsData(const LightingAndFXEffectsData&) = delete;
    LightingAndFXEffectsData& operator=(const LightingAndFXEffectsData&) = delete;
    virtual ~LightingAndFXEffectsData();

    /// Fills the list with the profile's effects once; every operation below calls it first.
    virtual void InitAllVelmirEffectsList() {}

    /// Every effect takes its zero twin's values, unpublished.
    void SetValueZero();
    /// Effect by effect, published.
    void CopyFrom(LightingAndFXEffectsData& pFrom);
    /// Without publishing, for the scratch copies of a blend.
    void CopyFromUnsent(LightingAndFXEffectsData& pFrom);
    void BeginLerp(LightingAndFXEffectsData& pFrom);
    /// Blends effect by effect; `nType` says which pairs take part. Throws when a list is shorter than this one's.
    void LerpAndSetData(LightingAndFXEffectsData& pFrom, LightingAndFXEffectsData& pTo, float fLerp,
                        LerpAndSetDataType nType);
    /// Starts a switch of this running profile towards `pData`, which `Off` does not read and may be null.
    void BeginSwitch(LightingAndFXEffectsData* pData, LightingAndFXEffectsData& LerpStart,
                     LightingAndFXEffectsData& LerpTarget, DoSwitchType nType);
    /// Advances a running blend; true when a blend step ran.
    bool DoSwitch(float fDeltaTime, LightingAndFXEffectsData& LerpStart, LightingAndFXEffectsData& LerpTarget);
    void SetDataToShader();
    /// Gives every effect's targets back.
    void OnDestroy();

    const std::vector<VelmirEffects*>& allEffects() {
        InitAllVelmirEffectsList();
        return m_AllVelmirEffectsList;
    }
    bool IsSwitching() const { return m_SwitchTime_Current.x > 0; }

    float m_fSwitchTime = 0.5f;  ///< Seconds that a blend towards this profile takes.
    /// x: seconds of the running blend still to go; y: its length.
    host::Vec2 m_SwitchTime_Current{0, 0};

protected:
    /// For the kinds' `InitAllVelmirEffectsList`: refills the list unless it already holds exactly these.
    void fillList(std::initializer_list<VelmirEffects*> effects);

    std::vector<VelmirEffects*> m_AllVelmirEffectsList;
};

}  // namespace ovix::render
