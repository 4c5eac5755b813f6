// What every full-screen pass shares: the square from -1 to 1 and its texture coordinates.
#ifdef VERTEX
layout(location = 0) in vec3 position;
out vec2 uv;
void main() {
    uv = position.xy * 0.5 + 0.5;
    gl_Position = vec4(position.xy, 0.0, 1.0);
}
#else
in vec2 uv;
uniform sampler2D _MainTex;
out vec4 color;
#endif
