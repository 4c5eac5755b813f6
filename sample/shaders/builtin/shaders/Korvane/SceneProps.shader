// The lit object shader: packed lights, both shadow atlases, a base colour and the fog.
@shader Korvane/SceneProps
@property _Color 1 1 1 1
@pass ForwardBase
@include shaders/Korvane/Object.glsl
@vertex
@fragment
@include shaders/Korvane/Lighting.glsl
@include shaders/Korvane/Fog.glsl
uniform vec4 _Color;
out vec4 color;
void main() { color = vec4(fogged(lighting(_Color.rgb, worldPosition, worldNormal), worldPosition), _Color.a); }
@include shaders/Korvane/ShadowCaster.glsl
