// Fast anti-aliasing of the post chain: finds pixels on a luminance edge and blends each towards its neighbour across
// the edge. Only the fast pass is brought; the sample's scene does not use the temporal one.
@shader Hidden/KVP/AntiAliasing
@property KVP_FXAAConfig 0.0312 0.063 0.75 1
@property KVP_FXAAConfig2 0.25 1 0 0
@keywords AAQuality_Medium AAQuality_High
@include shaders/Korvane/Blit.glsl
@pass
@vertex
@fragment
uniform vec4 KVP_FXAAConfig;   // fixed threshold, relative threshold, sub-pixel blending, blending strength
uniform vec4 KVP_FXAAConfig2;  // comparison range, kernel range

float luma(vec2 at) { return dot(texture(_MainTex, at).rgb, vec3(0.299, 0.587, 0.114)); }

void main() {
    vec2 texel = KVP_FXAAConfig2.y / vec2(textureSize(_MainTex, 0));
    vec4 centre = texture(_MainTex, uv);
    float m = dot(centre.rgb, vec3(0.299, 0.587, 0.114));
    float n = luma(uv + vec2(0.0, texel.y));
    float s = luma(uv - vec2(0.0, texel.y));
    float e = luma(uv + vec2(texel.x, 0.0));
    float w = luma(uv - vec2(texel.x, 0.0));
    float highest = max(max(max(n, s), max(e, w)), m);
    float lowest = min(min(min(n, s), min(e, w)), m);
    float contrast = highest - lowest;
    if (contrast < max(KVP_FXAAConfig.x, KVP_FXAAConfig.y * highest)) {
        color = centre;
        return;
    }

    // The edge runs across the stronger of the two second differences.
    float neighbours = (n + s + e + w) * 0.25;
#if defined(AAQuality_Medium) || defined(AAQuality_High)
    float ne = luma(uv + texel), nw = luma(uv + vec2(-texel.x, texel.y));
    float se = luma(uv + vec2(texel.x, -texel.y)), sw = luma(uv - texel);
    neighbours = (2.0 * (n + s + e + w) + ne + nw + se + sw) / 12.0;
#endif
    bool horizontalEdge = abs(n + s - 2.0 * m) >= abs(e + w - 2.0 * m);
    vec2 across = horizontalEdge ? vec2(0.0, texel.y) : vec2(texel.x, 0.0);
    float positive = horizontalEdge ? n : e;
    float negative = horizontalEdge ? s : w;
    if (abs(negative - m) > abs(positive - m)) across = -across;

    float subpixel = clamp(abs(neighbours - m) / contrast, 0.0, 1.0);
    subpixel = smoothstep(0.0, 1.0, subpixel);
    float amount = max(subpixel * subpixel * KVP_FXAAConfig.z, KVP_FXAAConfig2.x);
#ifdef AAQuality_High
    // Along the edge as well, so that staircases soften over more than one pixel.
    vec2 along = horizontalEdge ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    vec4 spread = 0.5 * (texture(_MainTex, uv + across * amount + along * 0.5) +
                         texture(_MainTex, uv + across * amount - along * 0.5));
#else
    vec4 spread = texture(_MainTex, uv + across * amount);
#endif
    color = mix(centre, spread, clamp(KVP_FXAAConfig.w, 0.0, 1.0));
}
