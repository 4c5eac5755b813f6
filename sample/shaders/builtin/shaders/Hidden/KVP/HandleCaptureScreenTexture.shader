// Screen capture: pass 0 is one blur step, pass 1 the tinted copy.
@shader Hidden/KVP/HandleCaptureScreenTexture
@property m_Color 1 1 1 1
@include shaders/Korvane/Blit.glsl
@pass
@vertex
@fragment
void main() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    vec4 sum = vec4(0.0);
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y) sum += texture(_MainTex, uv + vec2(x, y) * texel);
    color = sum / 9.0;
}
@pass
@vertex
@fragment
uniform vec4 m_Color;
void main() { color = texture(_MainTex, uv) * m_Color; }
