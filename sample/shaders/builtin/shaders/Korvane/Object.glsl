// What every object pass shares: the pose in world space, handed to the fragment stage.
uniform mat4 hostViewProjection, hostObjectToWorld;
#ifdef VERTEX
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texcoord;
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 uv;
void main() {
    vec4 world = hostObjectToWorld * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = mat3(hostObjectToWorld) * normal;
    uv = texcoord;
    gl_Position = hostViewProjection * world;
}
#else
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;
#endif
