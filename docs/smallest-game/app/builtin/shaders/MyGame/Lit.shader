// The cube's shader: its colour, lit by a fixed light from above and behind the camera.
@shader MyGame/Lit
@property _Color 1 1 1 1
@pass ForwardBase
@vertex
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 hostViewProjection, hostObjectToWorld;
out vec3 worldNormal;
void main() {
    worldNormal = mat3(hostObjectToWorld) * normal;
    gl_Position = hostViewProjection * hostObjectToWorld * vec4(position, 1.0);
}
@fragment
uniform vec4 _Color;
in vec3 worldNormal;
out vec4 color;
void main() {
    float light = 0.35 + 0.65 * max(dot(normalize(worldNormal), normalize(vec3(0.4, 0.8, -0.5))), 0.0);
    color = vec4(_Color.rgb * light, _Color.a);
}
