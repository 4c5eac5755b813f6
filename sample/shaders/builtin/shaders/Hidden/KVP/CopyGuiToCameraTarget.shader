// Lays the GUI image over the main camera's image.
@shader Hidden/KVP/CopyGuiToCameraTarget
@include shaders/Korvane/Blit.glsl
@pass
@vertex
@fragment
uniform sampler2D _UITex;
void main() {
    vec4 gui = texture(_UITex, uv);
    color = vec4(mix(texture(_MainTex, uv).rgb, gui.rgb, gui.a), 1.0);
}
