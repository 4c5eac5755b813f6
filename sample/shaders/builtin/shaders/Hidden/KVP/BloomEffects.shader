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
void main() {
    vec3 c = texture(_MainTex, uv).rgb;
    float level = brightness(c);
    // Light above the mean counts, steeper for a lower contrast value, and never more than the discard level.
    float kept = clamp((level - m_fAverageBrightness) / max(m_fSamplingContrast, 0.001), 0.0, m_fBrightnessDiscard);
    color = vec4(level > 0.0 ? c * (kept / level) : vec3(0.0), 1.0);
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
