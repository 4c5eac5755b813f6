#pragma once

#include "base/object.h"

namespace ovix::render {

/// The lighting switches of the pipeline settings, stored with the asset. Main thread.
class LightsData : public base::Object {
public:
    bool m_bLightsPerObject = true;                   ///< Objects get their own light lists.
    bool m_bAllMeshsReceiveShadowsForDefault = true;  ///< For renderers without a `MeshReceiveShadows`.
    float m_fOverlightProtectionValue = 0.6f;
    float m_fLockActorLightingAngle = 30;  ///< Degrees.

    /// Sends every switch to the shaders at once; the pipeline does so when it is created.
    void SetDataToShader() const;
    /// Sets "KVP_Branch_LightsPerObject" at once.
    static void OnLightsPerObject(bool bOn);

    static void describe(base::TypeBuilder<LightsData>& type);
};

}  // namespace ovix::render
