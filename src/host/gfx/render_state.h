#pragma once

// The fixed-function state of a pass. Materials store these numbers, so they must not change.
namespace host::gfx {

enum class BlendFactor {
    Zero = 0,
    One = 1,
    TargetColor = 2,
    SourceColor = 3,
    InverseTargetColor = 4,
    SourceAlpha = 5,
    InverseSourceColor = 6,
    TargetAlpha = 7,
    InverseTargetAlpha = 8,
    SaturatedSourceAlpha = 9,
    InverseSourceAlpha = 10,
};

enum class Comparison { Off, Never, Less, Equal, LessOrEqual, Greater, NotEqual, GreaterOrEqual, Always };
/// Front faces are clockwise.
enum class CullFace { Off, Front, Back };
enum class StencilAction { Keep, Zero, Replace, Increment, Decrement, Invert };

struct RenderState {
    BlendFactor sourceBlend = BlendFactor::One;
    BlendFactor targetBlend = BlendFactor::Zero;
    Comparison depthTest = Comparison::LessOrEqual;
    bool depthWrite = true;
    CullFace cull = CullFace::Back;
    int colorMask = 15;  ///< Red is 1, green 2, blue 4, alpha 8.
    Comparison stencilTest = Comparison::Off;
    int stencilReference = 0;
    StencilAction stencilPass = StencilAction::Keep;
};

/// Objects are drawn in order of their material's queue.
namespace queue {
inline constexpr int opaque = 2000;
inline constexpr int cutout = 2450;
inline constexpr int lastOpaque = 2500;
inline constexpr int transparent = 3000;
inline constexpr int last = 5000;
}  // namespace queue

}  // namespace host::gfx
