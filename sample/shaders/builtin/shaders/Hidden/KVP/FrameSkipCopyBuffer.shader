// Replays a camera's saved frame.
@shader Hidden/KVP/FrameSkipCopyBuffer
@include shaders/Korvane/Blit.glsl
@pass
@vertex
@fragment
void main() { color = texture(_MainTex, uv); }
