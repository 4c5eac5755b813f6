/*
 * Sets the application's target frame rate once, on the first frame, and draws a text label in
 * each GUI pass under a scaling matrix.
 */
#include "render/scene/show_fps.h"

#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/ui/immediate_gui.h"

namespace ovix::render {
namespace {

constexpr float designWidth = 896;
constexpr float designHeight = 504;

}  // namespace

void ShowFPS::onFirstFrame() { host::application().targetFrameRate = maxFrame; }

void ShowFPS::onImmediateGui() {
    const host::Mat4 saved = host::gui::matrix();  // NOLINT(performance-unnecessary-copy-initialization): restored
    const host::Screen& screen = host::screen();
    // Width and height scale separately: 1792 x 1008 doubles both, putting the label at (20, 940),
    // while another aspect ratio stretches the text.
    host::gui::setMatrix(glm::scale(host::Mat4(1.0f), host::Vec3(static_cast<float>(screen.width) / designWidth,
                                                                 static_cast<float>(screen.height) / designHeight, 1)));
    host::gui::label(host::Rect{10, 470, 150, 20}, m_ShowFPSTest);
    // Without this, GUI drawn afterwards would inherit the scale.
    host::gui::setMatrix(saved);
}

void ShowFPS::describe(base::TypeBuilder<ShowFPS>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, ShowFPS, maxFrame, m_nSpaceFrame, m_ShowFPSTest, m_fTotalTime_Last);
}

}  // namespace ovix::render
