/*
 * Checks that the frame rate component sets the application's target rate and draws one label
 * through a scaled GUI matrix, which it puts back afterwards.
 */
#include "render/scene/show_fps.h"

#include "host/app/application.h"
#include "host/ui/immediate_gui.h"
#include "support/host_test.h"

namespace ovix::render {
namespace {

class FrameRateText : public support::HostTest {};

TEST_F(FrameRateText, ItCapsTheRateAndDrawsInADesignSpaceStretchedOverTheScreen) {
    host::screen().width = 1792;
    host::screen().height = 1008;
    host::SceneObject::create("fps")->addComponent<ShowFPS>([](ShowFPS& made) {
        made.maxFrame = 30;
        made.m_ShowFPSTest = "FPS 30";
    });
    runFrames(1);
    EXPECT_EQ(host::application().targetFrameRate, 30);
    ASSERT_EQ(host::gui::drawnLabels().size(), 1u);
    const host::gui::DrawnLabel& label = host::gui::drawnLabels().front();
    EXPECT_EQ(label.text, "FPS 30");
    EXPECT_EQ(label.rect.y, 470);
    // The factor 2 makes the design space 1792 / 2 = 896 by 1008 / 2 = 504 units, so the label's y
    // of 470 lands at pixel 940.
    EXPECT_EQ(label.matrix, glm::scale(host::Mat4(1.0f), host::Vec3(2, 2, 1)));
    EXPECT_EQ(host::gui::matrix(), host::Mat4(1.0f)) << "restored";
}

}  // namespace
}  // namespace ovix::render
