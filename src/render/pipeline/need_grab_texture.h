#pragma once

#include "host/gfx/renderer.h"
#include "host/scene/behaviour.h"

namespace ovix::render {

/// Marks its object's renderer as one that samples the screen grab, every frame. Main thread.
class NeedGrabTexture final : public host::Behaviour {
public:
    host::Ref<host::gfx::Renderer> m_pRenderer;  ///< Its object's, found on first use.

    static void describe(base::TypeBuilder<NeedGrabTexture>& type);

private:
    void onUpdate() override;
};

}  // namespace ovix::render
