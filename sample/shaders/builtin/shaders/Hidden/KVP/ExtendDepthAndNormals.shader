// The hidden copies of the extended depth-and-normals pass: the normal in rgb, the view depth in a.
@shader Hidden/KVP/ExtendDepthAndNormals
@pass ExtendDepthAndNormals
@include shaders/Korvane/Object.glsl
@vertex
@fragment
uniform mat4 KVP_WorldToCamera;
out vec4 color;
void main() {
    float depth = -(KVP_WorldToCamera * vec4(worldPosition, 1.0)).z;
    color = vec4(normalize(worldNormal) * 0.5 + 0.5, depth);
}
