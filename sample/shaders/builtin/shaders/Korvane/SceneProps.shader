// The lit object shader: packed lights, both shadow atlases and a base colour.
@shader Korvane/SceneProps
@property _Color 1 1 1 1
@pass ForwardBase
@include shaders/Korvane/Object.glsl
@vertex
@fragment
@include shaders/Korvane/Lighting.glsl
uniform vec4 _Color;
out vec4 color;
void main() { color = vec4(lighting(_Color.rgb, worldPosition, worldNormal), _Color.a); }
@include shaders/Korvane/ShadowCaster.glsl
