// What a scene file stores of the screen effects: every profile's effects, the anti-aliasing settings, the wave
// templates and the flashing sequences, each parameter under its member's name. Running state (targets, materials,
// blend progress, a wave's rings) is not stored.
#include "base/type_builder.h"
#include "render/effects/air_shock_wave.h"
#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/effects/realistic_skin_effect.h"

namespace ovix::render {

// The active flag is the one field stored for the base. An effect that extends this type gets the
// flag with its own fields; one that does not must list the flag itself or go without it. Since
// the member's name is the stored name, renaming a member here or in the descriptions below cuts
// it off from the values in existing scene files.
void VelmirEffects::describe(base::TypeBuilder<VelmirEffects>& type) { OVIX_FIELDS(type, VelmirEffects, m_bIsActive); }

void AirDisturbanceEffect::describe(base::TypeBuilder<AirDisturbanceEffect>& type) {
    type.extends<VelmirEffects>();
    OVIX_FIELDS(type, AirDisturbanceEffect, m_fValue);
}

// A wave template does not extend VelmirEffects, so it lists m_bIsActive among its own fields.
void AirShockWave::describe(base::TypeBuilder<AirShockWave>& type) {
    OVIX_FIELDS(type, AirShockWave, m_bIsActive, m_fDiffusionSpeed, m_fDistortionRange, m_fDistortionValue,
                m_fMaxEffectRange, m_fDepthTolerance);
}

void AmbientOcclusionEffects::describe(base::TypeBuilder<AmbientOcclusionEffects>& type) {
    type.extends<VelmirEffects>();
    OVIX_FIELDS(type, AmbientOcclusionEffects, m_nAOTypeEnum, m_fSamplingAccuracy, m_fPixelOffset, m_nSegment,
                m_ShadowColor, m_fDepthDifferenceRange, m_fEffectiveRange, m_fAttenuationRange, m_bOnMaskTex);
}

// The FXAA and TAA settings are listed side by side with no condition on which is in use, so a
// scene keeps both sets.
void AntiAliasing::describe(base::TypeBuilder<AntiAliasing>& type) {
    type.extends<VelmirEffects>();
    OVIX_FIELDS(type, AntiAliasing, m_strName, m_nFXAAQuality, m_fFixedThreshold_FXAA, m_fRelativeThreshold_FXAA,
                m_fEffectiveComparisonRange_FXAA, m_fConvolutionKernelRange, m_fSubpixelBlending_FXAA,
                m_fBlendingStrength_FXAA, m_nTAAQuality, m_nJitterCount, m_fStrength_TAA, m_BrightnessDiff_N_TAA,
                m_BrightnessDiff_F_TAA, m_BDChangeDis_TAA, m_BDChangeSpeed_TAA, m_fCurrentValue);
}

// The four members are the same as in AerialPerspective::fields(), but the two lists are separate.
// A parameter added to one is not picked up by the other.
void AerialPerspective::describe(base::TypeBuilder<AerialPerspective>& type) {
    type.extends<VelmirEffects>();
    OVIX_FIELDS(type, AerialPerspective, m_fDistance, m_fBeginDepth, m_fBlackIntensity, m_Color);
}

// Always active, so its flag is not stored.
void ShadowColorEffect::describe(base::TypeBuilder<ShadowColorEffect>& type) {
    // Leaving out the extends call is what keeps the flag out, so the true set by the constructor
    // is not replaced by a stored value.
    OVIX_FIELDS(type, ShadowColorEffect, m_RealTimeShadowColor, m_BackLightingAddColor, m_LightAndDarkLineColor);
}

// No ranges are given here; limits are applied on use. A stored m_nRadius of 0 runs as 1 level in
// render, and writeValues skips a blur type outside 0 to 3. The level list and the two up-sampling
// targets are left out because they are filled and released within a run.
void BloomEffect::describe(base::TypeBuilder<BloomEffect>& type) {
    type.extends<VelmirEffects>();
    OVIX_FIELDS(type, BloomEffect, m_nColorType, m_nAverageBrightnessType, m_nBlurType, m_fBrightnessDiscard,
                m_fDarkAreaWeakened, m_fIntensity, m_nRadius, m_fStartPixelOffset, m_fBrightnessChangeSpeed,
                m_fAverageBrightness, m_fSamplingContrast, m_fSaturation, m_fLevelDownValue);
}

// m_GosiMatrix3x3_Array is left out because writeValues works it out again from m_fGosiValue.
// Storing both would allow a kernel that does not match its spread.
void DepthFieldEffect::describe(base::TypeBuilder<DepthFieldEffect>& type) {
    type.extends<VelmirEffects>();
    OVIX_FIELDS(type, DepthFieldEffect, m_fGosiValue, m_fBlurValue, m_fPixelOffset, m_fEyePos, m_fNotBlurRange,
                m_fBlurChangeRange, m_nRadius, m_fSamplingAccuracy);
}

void GodRayEffects::describe(base::TypeBuilder<GodRayEffects>& type) {
    type.extends<VelmirEffects>();
    OVIX_FIELDS(type, GodRayEffects, m_fSampleDownValue, m_fValue, m_fMaxDistance, m_nRaytraceCount,
                m_fMieScatteringFactor, m_fSideInCrease, m_fInShadows, m_fInShadowsReduce, m_fInShadowsMiddle,
                m_fAttenuation, m_fAirTurbidity, m_ParticlesValue, m_ParticlesSize, m_fAirSpeed_X, m_fAirSpeed_Y,
                m_fAirSpeed_Z);
}

void MotionBlur::describe(base::TypeBuilder<MotionBlur>& type) {
    type.extends<VelmirEffects>();
    OVIX_FIELDS(type, MotionBlur, m_fValue, m_fAttenuation, m_fDuration, m_fMaxTrailing, m_fSensitivity,
                m_fZDirMultiple, m_nBlurQuality, m_bOnEdgeCorrection, m_fEdgeCorrectionValue);
}

// The values are listed whatever the switches say, so turning off m_bOnDiffusion or m_bOnDreamMask
// does not drop the settings that belong to it.
void PaletteEffect::describe(base::TypeBuilder<PaletteEffect>& type) {
    type.extends<VelmirEffects>();
    OVIX_FIELDS(type, PaletteEffect, m_fValue, m_fHue, m_fSaturation, m_fContrast, m_bOnDiffusion, m_fDiffusionSpeed,
                m_fDiffusionFadeInRange, m_nExtractEdgeType, m_fExtractEdge_Value, m_fExtractEdge_Range,
                m_fDepthDifference, m_ExtractEdge_Color, m_ExtractEdge_bSmoothLerp, m_bOnDreamMask,
                m_fDreamMask_InterRange, m_fDreamMask_OuterRange, m_DreamMask_Color);
}

void PostWaveEffect::describe(base::TypeBuilder<PostWaveEffect>& type) {
    type.extends<VelmirEffects>();
    OVIX_FIELDS(type, PostWaveEffect, m_strName, m_Color, m_fSpeed, m_fFadeInDis, m_fKeepTime, m_fFadeOutTime,
                m_fInterThinkness, m_fOuterThinkness, m_nWaveTestLayerMask);
}

// Like the wave template, this lists the flag itself instead of extending VelmirEffects.
void RealisticSkinEffect::describe(base::TypeBuilder<RealisticSkinEffect>& type) {
    OVIX_FIELDS(type, RealisticSkinEffect, m_bIsActive, m_fLevel, m_fCorrection, m_fMaxdd, m_fWidth);
}

void ScreenSpaceGI::describe(base::TypeBuilder<ScreenSpaceGI>& type) {
    type.extends<VelmirEffects>();
    OVIX_FIELDS(type, ScreenSpaceGI, m_fValue, m_fEffectiveBrightness, m_fAttenuationDis, m_fSampleDownValue,
                m_fDepthThickness, m_fRayMarchingStepSize, m_nMarchingPixelCount, m_nBlurCount, m_fBlurRange,
                m_fDepthDifference, m_fUVDifference);
}

void ScreenSpaceReflection::describe(base::TypeBuilder<ScreenSpaceReflection>& type) {
    type.extends<VelmirEffects>();
    OVIX_FIELDS(type, ScreenSpaceReflection, m_fSampleDownValue, m_fTransparent, m_fDepthThickness,
                m_fVanishingDistance, m_fLookingUpVanishing, m_fLookingDownVanishing, m_fRayMarchingStepSize,
                m_nBlurCount, m_fBlurRange, m_bFarPlaneSimulation, m_fFarPlane);
}

// What the profiles share in storage is the switch time. The effect list is not stored: it holds
// pointers to the profile's own members, which mean nothing in a file.
void LightingAndFXEffectsData::describe(base::TypeBuilder<LightingAndFXEffectsData>& type) {
    OVIX_FIELDS(type, LightingAndFXEffectsData, m_fSwitchTime);
}

// Without the extends call the profile would lose its switch time. An effect missing from this
// list would keep its values from construction after a scene is loaded.
void PostProcessData::describe(base::TypeBuilder<PostProcessData>& type) {
    type.extends<LightingAndFXEffectsData>();
    OVIX_FIELDS(type, PostProcessData, m_pAmbientOcclusionEffects, m_pDepthFieldEffect, m_pMotionBlur, m_pBloomEffect,
                m_pScreenSpaceReflection, m_pScreenSpaceGI, m_pPaletteEffect, m_pAirDisturbance, m_pGodRayEffects);
}

// Both effects are held by value, so their own descriptions supply the nested fields: the fog
// distance is m_fDistance inside m_pAerialPerspective. Stored values replace the zero values set
// by the constructor.
void BasicEffectsData::describe(base::TypeBuilder<BasicEffectsData>& type) {
    type.extends<LightingAndFXEffectsData>();
    OVIX_FIELDS(type, BasicEffectsData, m_pShadowColorEffect, m_pAerialPerspective);
}

// A sequence refers to its basic effect, post process and wave by name, where the profiles above
// contain their effects. Its timing and wave count are stored beside those names.
void LightingAndFXEffectsManager::FlashingData::describe(base::TypeBuilder<FlashingData>& type) {
    OVIX_FIELDS(type, FlashingData, m_strName, m_fFadeInTime, m_fKeepTime, m_fFadeOutTime, m_strBasicEffectName,
                m_strPostProcessName, m_strPostWaveEffectName, m_nPostWaveCount, m_fPostWaveStartTime,
                m_fPostWaveSpaceTime);
}

}  // namespace ovix::render
