// Glow of the post chain: pass 0 keeps what is brighter than the scene's mean, pass 1 blurs a level, pass 2 adds a
// level to the glow on its way back up, pass 3 adds the glow to the image in the chosen tone-mapping style.
@shader Hidden/KVP/BloomEffects
@property m_fStartPixelOffset 1
@property m_fIntensity 0
@property m_fSamplingContrast 2.001
@property m_fSaturation 0
@property m_fBrightnessDiscard 5
@property m_fDarkAreaWeakened 0
@property m_fAverageBrightness 0.5
@keywords BlurType_Type_HorizontalFirstFast BlurType_Type_Cross BlurType_Type_HorizontalFirst BlurType_Type_9Pixel OnRealisticToneMapping OnCartoon2ToneMapping
@include shaders/Korvane/Blit.glsl
uniform float m_fStartPixelOffset;
uniform float m_fIntensity;
uniform float m_fSamplingContrast;  // 3.001 minus the authored contrast
uniform float m_fSaturation;
uniform float m_fBrightnessDiscard;
uniform float m_fDarkAreaWeakened;
uniform float m_fAverageBrightness;
uniform int m_nDoneLoopCount_KVP_BloomEffect;
uniform sampler2D _FinalGlow_KVP_PostFX;

float brightness(vec3 c) { return max(c.r, max(c.g, c.b)); }
@pass
@vertex
@fragment
// Light above the mean counts, steeper for a lower contrast value, and never more than the discard level.
vec3 brightPart(vec3 c) {
    float level = brightness(c);
    float kept = clamp((level - m_fAverageBrightness) / max(m_fSamplingContrast, 0.001), 0.0, m_fBrightnessDiscard);
    return level > 0.0 ? c * (kept / level) : vec3(0.0);
}
// Each level texel weighs the texels under a tent that reaches one level texel each way (two on the first level,
// which reads the sharp image). Tents whose reach is a whole number of level texels add up to the same total at any
// point, so each source texel gives the level the same light wherever it lies on the level's grid, spread evenly about
// where it lies: a small bright feature glows alike on all sides and keeps its glow as it moves. Each texel is
// thresholded before it is weighed. The later levels read light that is blurred already, which the narrower tent
// keeps as even.
const float widestSpacing = 4.0;  // Source texels per level texel; the tent grows no wider, which bounds the taps.
void main() {
    ivec2 size = textureSize(_MainTex, 0);
    vec2 spacing = clamp(abs(vec2(dFdx(uv.x), dFdy(uv.y))) * vec2(size), vec2(1.0), vec2(widestSpacing));
    vec2 reach = (m_nDoneLoopCount_KVP_BloomEffect == 0 ? 2.0 : 1.0) * spacing;
    vec2 centre = uv * vec2(size) - 0.5;
    ivec2 low = ivec2(floor(centre - reach)) + 1;
    ivec2 high = ivec2(ceil(centre + reach)) - 1;
    vec3 sum = vec3(0.0);
    float weights = 0.0;
    for (int y = low.y; y <= high.y; ++y) {
        float wy = 1.0 - abs(float(y) - centre.y) / reach.y;
        for (int x = low.x; x <= high.x; ++x) {
            float w = wy * (1.0 - abs(float(x) - centre.x) / reach.x);
            sum += brightPart(texelFetch(_MainTex, clamp(ivec2(x, y), ivec2(0), size - 1), 0).rgb) * w;
            weights += w;
        }
    }
    color = vec4(sum / weights, 1.0);
}
@pass
@vertex
@fragment
void main() {
    vec2 texel = (m_fStartPixelOffset + float(m_nDoneLoopCount_KVP_BloomEffect) * 0.5) / vec2(textureSize(_MainTex, 0));
    vec3 sum = texture(_MainTex, uv).rgb * 0.2;
#if defined(BlurType_Type_9Pixel)
    sum = vec3(0.0);
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) sum += texture(_MainTex, uv + vec2(x, y) * texel).rgb / 9.0;
#elif defined(BlurType_Type_HorizontalFirst) || defined(BlurType_Type_HorizontalFirstFast)
    sum += (texture(_MainTex, uv + vec2(texel.x, 0.0)).rgb + texture(_MainTex, uv - vec2(texel.x, 0.0)).rgb) * 0.3;
    sum += (texture(_MainTex, uv + vec2(2.0 * texel.x, 0.0)).rgb + texture(_MainTex, uv - vec2(2.0 * texel.x, 0.0)).rgb) * 0.1;
#else
    sum += (texture(_MainTex, uv + vec2(texel.x, 0.0)).rgb + texture(_MainTex, uv - vec2(texel.x, 0.0)).rgb) * 0.2;
    sum += (texture(_MainTex, uv + vec2(0.0, texel.y)).rgb + texture(_MainTex, uv - vec2(0.0, texel.y)).rgb) * 0.2;
#endif
    color = vec4(sum, 1.0);
}
@pass
@vertex
@fragment
void main() { color = vec4(texture(_MainTex, uv).rgb + texture(_FinalGlow_KVP_PostFX, uv).rgb, 1.0); }
@pass
@vertex
@fragment
void main() {
    vec4 base = texture(_MainTex, uv);
    vec3 glow = texture(_FinalGlow_KVP_PostFX, uv).rgb * m_fIntensity;
    float grey = dot(glow, vec3(0.299, 0.587, 0.114));
    glow = mix(vec3(grey), glow, 1.0 + m_fSaturation);
    vec3 lit = base.rgb * (1.0 - m_fDarkAreaWeakened * (1.0 - clamp(brightness(base.rgb), 0.0, 1.0))) + glow;
#if defined(OnRealisticToneMapping)
    lit = lit / (1.0 + lit);
#elif defined(OnCartoon2ToneMapping)
    lit = min(lit, vec3(1.0));
#endif
    color = vec4(lit, base.a);
}
