#pragma once

#include <cstdint>
#include <memory>

#include "host/gfx/names.h"
#include "host/scene/behaviour.h"
#include "render/pipeline/planar_reflection.h"

namespace ovix::render {

/// On a mirror object that also carries the mirror's reflection camera: keeps a planar-reflection description of the
/// mirror up to date, in play and while editing. It does not register the description; whoever shows the mirror does.
/// Main thread.
class MirrorLogic final : public host::Behaviour {
public:
    /// The mirror material's property ids, resolved on first use.
    struct Uniforms {
        host::gfx::PropertyId m_nTexNameInShaderID = "_MainTex";
        host::gfx::PropertyId m_nInDepthTextureID = "_InDepthTexture";

        static const Uniforms& get();
    };

    float m_fRTSize = 512;
    std::uint32_t m_nFrameSkip = 0;
    std::shared_ptr<PlanarReflection> m_pPlanarReflection;  ///< Built on the first update, rebuilt when broken.

    /// Builds the description when there is none; drops a broken one (the next update builds it again).
    void Init();
    void DoUpdate();

    static void describe(base::TypeBuilder<MirrorLogic>& type);

private:
    bool runsWhileEditing() const override { return true; }
    void onUpdate() override { DoUpdate(); }
};

}  // namespace ovix::render
