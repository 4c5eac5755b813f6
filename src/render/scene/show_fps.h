#pragma once

#include <string>

#include "host/scene/behaviour.h"

namespace ovix::render {

/// A debug overlay: caps the frame rate when it starts and draws a status text, laid out in an 896 x 504 design space
/// stretched over the screen. Nothing here fills the text; game code or the scene does. Main thread.
class ShowFPS final : public host::Behaviour {
public:
    int maxFrame = 60;  ///< Target frame rate.
    int m_nSpaceFrame = 0;
    std::string m_ShowFPSTest;  ///< What is drawn.
    float m_fTotalTime_Last = 0;

    static void describe(base::TypeBuilder<ShowFPS>& type);

private:
    void onFirstFrame() override;
    void onImmediateGui() override;
};

}  // namespace ovix::render
