#pragma once

#include "host/scene/behaviour.h"

namespace ovix::render {

/// Opts the renderer on its object in or out of receiving shadows, whatever the pipeline's default, through the
/// renderer's own block. It decides once, at creation. Main thread.
class MeshReceiveShadows final : public host::Behaviour {
public:
    bool m_bReceiveShadows = false;

    void OnMeshReceiveShadows();

    static void describe(base::TypeBuilder<MeshReceiveShadows>& type);

private:
    void onCreate() override { OnMeshReceiveShadows(); }
};

}  // namespace ovix::render
