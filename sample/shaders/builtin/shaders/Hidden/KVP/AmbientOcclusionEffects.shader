// The sample's scene leaves this effect off; its profiles still make its material, so it copies the frame as it is.
@shader Hidden/KVP/AmbientOcclusionEffects
@include shaders/Korvane/Blit.glsl
@pass
@vertex
@fragment
void main() { color = texture(_MainTex, uv); }
