// A shadow caster's pass: depth alone, from the tile's view.
@pass CastShadow
@cull off
@vertex
layout(location = 0) in vec3 position;
uniform mat4 hostViewProjection, hostObjectToWorld;
void main() { gl_Position = hostViewProjection * hostObjectToWorld * vec4(position, 1.0); }
@fragment
void main() {}
