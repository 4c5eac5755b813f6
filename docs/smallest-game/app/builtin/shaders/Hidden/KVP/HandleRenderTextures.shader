// The pipeline's copy of each camera's colour target to the screen: pass 0 plain, pass 1 with the final stretch.
@shader Hidden/KVP/HandleRenderTextures
@property m_ScreenStretch_HandleRenderTextures 1 1 0 0
#ifdef VERTEX
layout(location = 0) in vec3 position;
out vec2 uv;
void main() {
    uv = position.xy * 0.5 + 0.5;
    gl_Position = vec4(position.xy, 0.0, 1.0);
}
#else
in vec2 uv;
uniform sampler2D _MainTex;
uniform vec4 m_ScreenStretch_HandleRenderTextures;
out vec4 color;
#endif
@pass
@vertex
@fragment
void main() { color = texture(_MainTex, uv); }
@pass
@vertex
@fragment
void main() { color = texture(_MainTex, uv * m_ScreenStretch_HandleRenderTextures.xy + m_ScreenStretch_HandleRenderTextures.zw); }
