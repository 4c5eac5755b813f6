// The hidden copies of the face extra-shadow pass: their distance to the camera over the pass's far plane.
@shader Hidden/KVP/FaceRembrandtExtraShadow
@pass FaceRembrandtExtraShadow
@include shaders/Korvane/Object.glsl
@vertex
@fragment
uniform mat4 KVP_WorldToCamera;
uniform float m_Rembrandt_FarClipPlane;
out vec4 color;
void main() {
    float depth = -(KVP_WorldToCamera * vec4(worldPosition, 1.0)).z;
    color = vec4(depth / max(m_Rembrandt_FarClipPlane, 1e-4), 0.0, 0.0, 1.0);
}
