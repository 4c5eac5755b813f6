// A vertical gradient from the horizon to the zenith, drawn at the far plane.
@shader Korvane/Sky
@property _Zenith 0.25 0.45 0.8 1
@property _Horizon 0.75 0.82 0.9 1
@property _Ground 0.35 0.33 0.3 1
@pass
@depthWrite off
@vertex
layout(location = 0) in vec3 position;
out vec2 clip;
void main() {
    clip = position.xy;
    gl_Position = vec4(position.xy, 1.0, 1.0);
}
@fragment
in vec2 clip;
uniform mat4 KVP_InvProjectionMatrix, KVP_CameraToWorld;
uniform vec4 _Zenith, _Horizon, _Ground;
out vec4 color;
void main() {
    vec4 view = KVP_InvProjectionMatrix * vec4(clip, 1.0, 1.0);
    vec3 direction = normalize(mat3(KVP_CameraToWorld) * (view.xyz / view.w));
    vec4 sky = direction.y >= 0.0 ? mix(_Horizon, _Zenith, sqrt(direction.y)) : mix(_Horizon, _Ground, sqrt(-direction.y));
    color = vec4(sky.rgb, 1.0);
}
