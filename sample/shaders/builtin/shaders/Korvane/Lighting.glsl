// The pipeline's packed lights and its two shadow atlases, for the fragment stage of lit passes.
uniform vec4 KVP_AmbientLight;

uniform int KVP_DirLightsCount;
uniform vec4 KVP_DirLightsBaseData[4];  // (bias, normal bias, shadow strength, 0)
uniform vec4 KVP_DirLightsDirection[4];
uniform vec4 KVP_DirLightsColor[4];

uniform int KVP_nAdditionalLightsCount;
uniform vec4 KVP_AdditionalLightsPos[64];        // w: 1 point, 2 spot
uniform vec4 KVP_AdditionalLightsDirection[64];  // spot direction, range
uniform vec4 KVP_AdditionalLightsColor[64];
uniform vec4 KVP_AdditionalLightsExData[64];     // spot factors, shadow slot, shadow strength

uniform sampler2DShadow KVP_DirectionalShadowAtlas;
uniform mat4 KVP_DirectionalShadowProjectionMatrix[16];
uniform vec4 KVP_ShadowCascadeCullingSphere[4];
uniform vec4 KVP_DirLightsShadowBaseData;  // cascade count, filter radius

uniform sampler2DShadow KVP_AdditionalShadowAtlas;
uniform mat4 KVP_ShadowProjectionMatrix_AddLights[64];
uniform vec4 KVP_ViewportRange_AddLights[64];  // u min, u max, v min, v max
uniform vec4 KVP_ShadowData_AddLights[64];     // bias, normal bias, strength

// 1 where lit, 0 in shadow. A point outside the tile counts as lit; one inside keeps the filter's texel off the
// neighbouring tile, which sees another part of the scene.
float sampleAtlas(sampler2DShadow atlas, mat4 toAtlas, vec3 position, vec4 range, float bias) {
    vec4 p = toAtlas * vec4(position, 1.0);
    p.xyz /= p.w;
    if (p.x < range.x || p.x > range.y || p.y < range.z || p.y > range.w || p.z > 1.0) return 1.0;
    vec2 halfTexel = 0.5 / vec2(textureSize(atlas, 0));
    vec2 uv = clamp(p.xy, range.xz + halfTexel, range.yw - halfTexel);
    return texture(atlas, vec3(uv, p.z - bias));
}

float directionalShadow(int slot, vec3 position, vec3 normal) {
    float strength = KVP_DirLightsBaseData[slot].z;
    if (strength <= 0.0) return 1.0;
    int cascades = clamp(int(KVP_DirLightsShadowBaseData.x), 1, 4);
    vec3 offset = normal * KVP_DirLightsBaseData[slot].y * 10.0;
    for (int k = 0; k < cascades; ++k) {
        vec4 sphere = KVP_ShadowCascadeCullingSphere[k];
        vec3 d = position - sphere.xyz;
        if (dot(d, d) < sphere.w * sphere.w) {
            float lit = sampleAtlas(KVP_DirectionalShadowAtlas, KVP_DirectionalShadowProjectionMatrix[slot * cascades + k],
                                    position + offset, vec4(0.0, 1.0, 0.0, 1.0), 0.002);
            return mix(1.0, lit, strength);
        }
    }
    return 1.0;
}

float additionalShadow(int light, vec3 position, vec3 normal, vec3 fromLight) {
    vec4 ex = KVP_AdditionalLightsExData[light];
    int slot = int(ex.z);
    if (slot < 0 || slot > 63 || ex.w <= 0.0) return 1.0;
    // A perspective tile's texels grow with the distance, and so must the offset that keeps a surface off itself. The
    // face is chosen for the offset point, which is the one looked up.
    vec3 offset = normal * KVP_ShadowData_AddLights[slot].y * 10.0 * (1.0 + length(fromLight));
    vec3 ray = fromLight + offset;
    int tile = slot;
    if (KVP_AdditionalLightsPos[light].w < 1.5) {
        // A point light's six faces look along +x, -x, +y, -y, +z and -z.
        vec3 a = abs(ray);
        if (a.x >= a.y && a.x >= a.z) tile += ray.x > 0.0 ? 0 : 1;
        else if (a.y >= a.z) tile += ray.y > 0.0 ? 2 : 3;
        else tile += ray.z > 0.0 ? 4 : 5;
    }
    if (tile > 63) return 1.0;
    float lit = sampleAtlas(KVP_AdditionalShadowAtlas, KVP_ShadowProjectionMatrix_AddLights[tile], position + offset,
                            KVP_ViewportRange_AddLights[tile], 0.0005);
    return mix(1.0, lit, ex.w);
}

vec3 lighting(vec3 albedo, vec3 position, vec3 normal) {
    vec3 n = normalize(normal);
    vec3 sum = KVP_AmbientLight.rgb * albedo;
    for (int i = 0; i < 4; ++i) {
        if (i >= KVP_DirLightsCount) break;
        float diffuse = max(dot(n, -KVP_DirLightsDirection[i].xyz), 0.0);
        sum += albedo * KVP_DirLightsColor[i].rgb * diffuse * directionalShadow(i, position, n);
    }
    for (int i = 0; i < 64; ++i) {
        if (i >= KVP_nAdditionalLightsCount) break;
        vec3 fromLight = position - KVP_AdditionalLightsPos[i].xyz;
        float range = KVP_AdditionalLightsDirection[i].w;
        float distance = length(fromLight);
        vec3 l = -fromLight / max(distance, 1e-4);
        float fade = clamp(1.0 - distance / max(range, 1e-4), 0.0, 1.0);
        float attenuation = fade * fade;
        if (KVP_AdditionalLightsPos[i].w > 1.5) {
            vec4 ex = KVP_AdditionalLightsExData[i];
            attenuation *= clamp(dot(-l, KVP_AdditionalLightsDirection[i].xyz) * ex.x + ex.y, 0.0, 1.0);
        }
        float diffuse = max(dot(n, l), 0.0);
        if (diffuse * attenuation > 0.0)
            sum += albedo * KVP_AdditionalLightsColor[i].rgb * diffuse * attenuation *
                   additionalShadow(i, position, n, fromLight);
    }
    return sum;
}
