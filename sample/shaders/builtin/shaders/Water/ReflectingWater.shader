// Water that mirrors the scene: the planar reflection is sampled where the fragment lies on screen and mixed with the
// water's own colour, and each running ripple draws a light ring on the surface.
@shader Water/ReflectingWater
@property _Color 0.05 0.2 0.3 1
@property _Reflectivity 0.75
@pass
@vertex
layout(location = 0) in vec3 position;
uniform mat4 hostViewProjection, hostObjectToWorld;
out vec3 worldPosition;
void main() {
    vec4 world = hostObjectToWorld * vec4(position, 1.0);
    worldPosition = world.xyz;
    gl_Position = hostViewProjection * world;
}
@fragment
in vec3 worldPosition;
uniform sampler2D _ReflectionTex;
uniform vec4 KVP_CurrentCameraResolution;
uniform vec4 _Color;
uniform float _Reflectivity;
// Slot 0 is unused: centre and ring width, then radius, final size, rotation and clip.
uniform vec4 m_WaveOnWaterData[30];
uniform vec4 m_WaveOnWaterData2[30];
uniform int m_nWaveOnWaterCount;
out vec4 color;
void main() {
    vec3 reflected = texture(_ReflectionTex, gl_FragCoord.xy / KVP_CurrentCameraResolution.xy).rgb;
    vec3 water = mix(_Color.rgb, reflected, _Reflectivity);
    float rings = 0.0;
    for (int i = 1; i <= m_nWaveOnWaterCount && i < 30; ++i) {
        float away = abs(distance(worldPosition.xz, m_WaveOnWaterData[i].xz) - m_WaveOnWaterData2[i].x);
        float fade = 1.0 - m_WaveOnWaterData2[i].x / max(m_WaveOnWaterData2[i].y, 0.0001);
        rings += step(away, m_WaveOnWaterData[i].w) * fade;
    }
    color = vec4(water + vec3(0.5) * min(rings, 1.0), 1.0);
}
