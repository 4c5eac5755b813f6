#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "base/error.h"
#include "base/number.h"
#include "base/type_fwd.h"
#include "host/gfx/command_buffer.h"
#include "host/gfx/material.h"
#include "host/gfx/render_context.h"
#include "host/gfx/sample_scope.h"
#include "host/gfx/texture.h"
#include "host/math/color.h"
#include "render/effects/effect_material.h"
#include "render/pipeline/handle_render_textures.h"
#include "render/pipeline/release_target.h"

namespace ovix::render {

class KorvaneAdditionalCameraData;

/// Base of every screen effect: whether it runs, one step of the post chain, and copying, blending and publishing its
/// parameters. Effects live in profiles, which own them; an effect owns its material, its output target and its zero
/// twin. Not copyable, since profiles pair effects by position and point at them. Main thread.
class VelmirEffects {
public:
    /// The stored parameters, by name.
    static void describe(base::TypeBuilder<VelmirEffects>& type);

    enum class EffectType : int {
        Default = 0,
        AmbientOcclusion = 1,
        DepthField = 2,
        MotionBlur = 3,
        Bloom = 4,
        ScreenSpaceReflection = 5,
        PaletteEffect = 6,
        AntiAliasing = 7,
        AirDisturbance = 8,
        PostWaveEffect = 9,
        ScreenSpaceGI = 10,
    };

    VelmirEffects() = default;
    VelmirEffects(const VelmirEffects&) = delete;
    VelmirEffects& operator=(const VelmirEffects&) = delete;
    virtual ~VelmirEffects();

    /// The effect at no strength, made on first request and kept. The base has none and throws.
    virtual VelmirEffects& ValueZero();
    virtual bool IsNeedRun() { return false; }
    /// One step of the chain. The returned target stays the effect's; the base returns null.
    virtual host::Ref<host::gfx::RenderTarget> DoEffect(const host::Ref<host::gfx::RenderTarget>& source,
                                                        KorvaneAdditionalCameraData& pCameraData,
                                                        host::gfx::CommandBuffer& pCommandBuffer,
                                                        host::gfx::RenderContext& pContext);
    /// When the effect turns active in the running post profile.
    virtual void Begin() {}
    /// Once per update of the running post profile.
    virtual void DoUpdate(float /*fDeltaTime*/) {}
    virtual EffectType GetEffectType() const { return EffectType::Default; }
    virtual void BeginLerp(VelmirEffects& /*pFrom*/) {}
    /// Sets the parameters to a blend of two effects of this class; `fLerp` is clamped to 0..1.
    virtual void LerpAndSetData(VelmirEffects& /*pFrom*/, VelmirEffects& /*pTo*/, float /*fLerp*/) {}
    /// Copies the stored parameters of an effect of this class.
    virtual void CopyFrom(VelmirEffects& /*pFrom*/, bool /*bSendDataToShader*/) {}
    virtual void SendDataToShader() {}
    /// Gives the output target and temporaries back to the pool.
    virtual void Release() {}

    bool IsLastFrameActive() const { return m_bIsActive_LastFrame; }
    void setIsLastFrameActive(bool active) { m_bIsActive_LastFrame = active; }

    bool m_bIsActive = false;  ///< Switched on in its profile; stored with the profile.

protected:
    std::unique_ptr<VelmirEffects> m_ValueZero;
    bool m_bIsActive_LastFrame = false;
};

namespace effects {

/// A blend factor of 0..1; NaN counts as 0, so that no NaN reaches a shader through it.
inline float clampLerp(float t) { return t > 0 ? (t < 1 ? t : 1.0f) : 0.0f; }

/// A linear blend of two floats at a clamped `t`, exact at both ends and for equal ends, infinite ones included
/// (where `std::lerp` alone makes 0 x infinity or infinity - infinity, a NaN).
inline float lerpExact(float from, float to, float t) {
    if (t <= 0 || from == to) return from;
    if (t >= 1) return to;
    return std::lerp(from, to, t);
}

/// How every effect parameter blends: floats linearly (exact at both ends and for equal ends), integers as floats
/// truncated towards zero (exact at both ends and for equal ends, however large), colours and vectors per component,
/// everything else (switches, enumerations, texts) taken from `to`.
template <class T>
T blend(const T& from, const T& to, float t) {
    if constexpr (std::is_same_v<T, float>) {
        return lerpExact(from, to, t);
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // Beyond 2^24 a float does not hold every integer, so the ends do not go through one.
        if (t <= 0 || from == to) return from;
        if (t >= 1) return to;
        return base::saturate<T>(std::lerp(static_cast<float>(from), static_cast<float>(to), t));
    } else if constexpr (std::is_same_v<T, host::Color>) {
        return {lerpExact(from.r, to.r, t), lerpExact(from.g, to.g, t), lerpExact(from.b, to.b, t),
                lerpExact(from.a, to.a, t)};
    } else if constexpr (requires {
                             T::length();
                             from[0] + 0.0f;
                         }) {
        T result;
        for (int i = 0; i < T::length(); ++i) result[i] = lerpExact(from[i], to[i], t);
        return result;
    } else {
        return to;
    }
}

/// The argument of a copy or blend, which must be of the receiver's class.
template <class Effect>
Effect& sameClass(VelmirEffects& effect) {
    auto* same = dynamic_cast<Effect*>(&effect);
    if (!same) throw base::InvalidCastError("a screen effect copies and blends only effects of its own class");
    return *same;
}

/// The most passes that one effect records in a run, whatever count its profile gives: a frame affords no more, and an
/// authored count in the millions would otherwise take seconds a frame and memory without end.
inline constexpr int passLimit = 64;

/// A divisor from a profile value: one of 0 or less, or NaN, counts as 1.
inline float positiveDivisor(float value) { return value > 0 ? value : 1.0f; }

/// An effect's output target: `name` at the source's size and format, no depth.
host::Ref<host::gfx::RenderTarget> takeLike(std::string_view name, const host::gfx::RenderTarget& source);

}  // namespace effects

/// The member pattern that every effect shares, so that an effect's class holds only what is its own. `Derived` lists
/// its stored parameters in `static constexpr auto fields()` (a tuple of member pointers), which copies and blends walk
/// in full; it may instead define `copyFields` and `lerpFields`, set its no-effect values in `setZeroStrength`, and
/// keep its active flag out of copies and blends with `carriesActiveFlag = false`.
template <class Derived>
class ScreenEffect : public VelmirEffects {
public:
    EffectType GetEffectType() const override { return m_nEffectType; }

    VelmirEffects& ValueZero() override {
        if (!m_ValueZero) {
            auto zero = std::make_unique<Derived>();
            Derived::setZeroStrength(*zero);
            m_ValueZero = std::move(zero);
        }
        return *m_ValueZero;
    }

    void CopyFrom(VelmirEffects& pFrom, bool bSendDataToShader) override {
        auto& from = effects::sameClass<Derived>(pFrom);
        if constexpr (Derived::carriesActiveFlag) m_bIsActive = from.m_bIsActive;
        self().copyFields(from);
        if (bSendDataToShader) SendDataToShader();
    }

    void LerpAndSetData(VelmirEffects& pFrom, VelmirEffects& pTo, float fLerp) override {
        auto& from = effects::sameClass<Derived>(pFrom);
        auto& to = effects::sameClass<Derived>(pTo);
        const float t = effects::clampLerp(fLerp);
        if constexpr (Derived::carriesActiveFlag) m_bIsActive = (t < 1 && from.m_bIsActive) || to.m_bIsActive;
        self().lerpFields(from, to, t);
        SendDataToShader();
    }

    static constexpr bool carriesActiveFlag = true;

protected:
    explicit ScreenEffect(EffectType type) : m_nEffectType(type) {}

    static void setZeroStrength(Derived& /*zero*/) {}

    void copyFields(const Derived& from) {
        std::apply([&](auto... member) { ((self().*member = from.*member), ...); }, Derived::fields());
    }
    void lerpFields(const Derived& from, const Derived& to, float t) {
        std::apply([&](auto... member) { ((self().*member = effects::blend(from.*member, to.*member, t)), ...); },
                   Derived::fields());
    }

    Derived& self() { return static_cast<Derived&>(*this); }

    EffectType m_nEffectType;
};

/// The pattern for an effect of the chain with a material of its own and one output target. `Derived` also gives
/// `shaderName`, `sampleName`, `targetName`, `pipelineSwitch()` (its switch on the pipeline), `writeValues(material)`,
/// optionally `outputFormat(source)`, and `render(source, output, camera data, command buffer)`, which records the
/// effect's blits.
template <class Derived>
class MaterialEffect : public ScreenEffect<Derived> {
public:
    bool IsNeedRun() override { return this->m_bIsActive && Derived::pipelineSwitch() != 0; }

    host::Ref<host::gfx::RenderTarget> DoEffect(const host::Ref<host::gfx::RenderTarget>& source,
                                                KorvaneAdditionalCameraData& pCameraData,
                                                host::gfx::CommandBuffer& pCommandBuffer,
                                                host::gfx::RenderContext& pContext) override {
        if (!source || !this->self().IsNeedRun()) {
            this->self().Release();
            return source;
        }
        static const host::gfx::SampleName name(Derived::sampleName);
        host::gfx::SampleScope sample(pContext, pCommandBuffer, name);
        InitMaterial();
        releaseTarget(m_pOutputRenderTexture);
        m_pOutputRenderTexture = HandleRenderTextures::GetTemporaryRT(
            Derived::targetName, source->width(), source->height(), 0, Derived::outputFormat(*source));
        this->SendDataToShader();
        this->self().render(source, m_pOutputRenderTexture, pCameraData, pCommandBuffer);
        sample.end();
        return m_pOutputRenderTexture;
    }

    void SendDataToShader() override {
        InitMaterial();
        this->self().writeValues(*m_EffectsMaterial);
    }

    void Release() override { releaseTarget(m_pOutputRenderTexture); }

    /// Makes the material from the effect's hidden shader, when missing, and publishes the values to it.
    void InitMaterial() {
        if (m_EffectsMaterial) return;
        // Stored before the values go to it, since publishing makes the material when it is missing.
        m_EffectsMaterial = makeEffectMaterial(Derived::shaderName);
        this->SendDataToShader();
    }

    const host::Ref<host::gfx::Material>& material() const { return m_EffectsMaterial; }
    const host::Ref<host::gfx::RenderTarget>& output() const { return m_pOutputRenderTexture; }

    /// The output's format: the source's own, unless the effect says otherwise.
    static host::gfx::AnyFormat outputFormat(const host::gfx::RenderTarget& source) { return source.format(); }

protected:
    using ScreenEffect<Derived>::ScreenEffect;

    host::Ref<host::gfx::Material> m_EffectsMaterial;
    host::Ref<host::gfx::RenderTarget> m_pOutputRenderTexture;
};

}  // namespace ovix::render
