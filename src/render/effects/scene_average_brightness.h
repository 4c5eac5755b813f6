#pragma once

#include <memory>

#include "host/app/routine.h"
#include "host/gfx/render_target.h"

namespace ovix::render {

/// Measures one camera's mean scene brightness and smooths it over time.
class SceneAverageBrightness {
public:
    struct BrightnessData {
        float m_fBrightness = 0;
    };

    /// The measuring routine; the manager starts it on itself.
    static host::Routine ComputeAverageBrightness(std::shared_ptr<SceneAverageBrightness> /*self*/,
                                                  host::Ref<host::gfx::RenderTarget> /*source*/,
                                                  float /*fBrightnessChangeSpeed*/) {
        co_return;
    }
    BrightnessData& GetBrightnessData() { return m_pBrightnessData; }
    void Release() {}

private:
    BrightnessData m_pBrightnessData;
};

}  // namespace ovix::render
