// The target manager's copies: pass 0 plain, pass 1 with the final stretch (scale in xy, offset in zw).
@shader Hidden/KVP/HandleRenderTextures
@property m_ScreenStretch_HandleRenderTextures 1 1 0 0
@include shaders/Korvane/Blit.glsl
@pass
@vertex
@fragment
void main() { color = texture(_MainTex, uv); }
@pass
@vertex
@fragment
uniform vec4 m_ScreenStretch_HandleRenderTextures;
void main() { color = texture(_MainTex, uv * m_ScreenStretch_HandleRenderTextures.xy + m_ScreenStretch_HandleRenderTextures.zw); }
