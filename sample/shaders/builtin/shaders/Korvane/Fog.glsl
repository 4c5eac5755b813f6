// Distance fog, from the basic effects' aerial perspective: it begins some way from the camera, thickens over its
// distance, and can darken what it covers.
uniform float KVP_Branch_OnAerialPerspective;
uniform float m_fAerialPerspectiveDistance_CartoonShader;
uniform float m_fAerialPerspectiveBeginDepth_CartoonShader;
uniform float m_fAerialBlackIntensity_CartoonShader;
uniform vec4 m_AerialPerspectiveColor_CartoonShader;
uniform vec4 hostCameraPosition;

vec3 fogged(vec3 color, vec3 position) {
    if (KVP_Branch_OnAerialPerspective < 0.5) return color;
    float depth = distance(position, hostCameraPosition.xyz) - m_fAerialPerspectiveBeginDepth_CartoonShader;
    float amount = clamp(depth / max(m_fAerialPerspectiveDistance_CartoonShader, 0.001), 0.0, 1.0);
    vec3 darkened = color * (1.0 - m_fAerialBlackIntensity_CartoonShader * amount);
    return mix(darkened, m_AerialPerspectiveColor_CartoonShader.rgb, amount * m_AerialPerspectiveColor_CartoonShader.a);
}
