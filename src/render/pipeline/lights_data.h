#pragma once

#include "base/object.h"
#include "host/scene/behaviour.h"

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

/// Opts the renderer on its object in or out of receiving shadows, whatever the pipeline's default, through the
/// renderer's own block. It decides once, at creation.
class MeshReceiveShadows final : public host::Behaviour {
public:
    bool m_bReceiveShadows = false;

    void OnMeshReceiveShadows();

    static void describe(base::TypeBuilder<MeshReceiveShadows>& type);

private:
    void onCreate() override { OnMeshReceiveShadows(); }
};

}  // namespace ovix::render
