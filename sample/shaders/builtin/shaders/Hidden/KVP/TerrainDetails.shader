// Terrain details, lit like the scene's props.
@shader Hidden/KVP/TerrainDetails
@property _Color 1 1 1 1
@pass ForwardBase
@include shaders/Korvane/Object.glsl
@vertex
@fragment
@include shaders/Korvane/Lighting.glsl
uniform vec4 _Color;
out vec4 color;
void main() { color = vec4(lighting(_Color.rgb, worldPosition, worldNormal), 1.0); }
