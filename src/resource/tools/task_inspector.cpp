/*
 * Draws one line of text per resource task on each GUI pass while the application plays.
 * onImmediateGui walks the tasks and picks text and colour from their state, and drawOutlined
 * paints each line so that it stays readable over the scene.
 */
#include "resource/tools/task_inspector.h"

#include <glm/gtc/matrix_transform.hpp>

#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/ui/immediate_gui.h"
#include "resource/core/resource_manager.h"

namespace ovix::resource {
namespace {

constexpr float lineHeight = 20;
constexpr float lineWidth = 1000;

/// A one-pixel black outline, then the text itself.
void drawOutlined(float x, float y, std::string_view text, const host::Color& color) {
    // The GUI colour is shared state, so it is put back at the end for whatever draws next.
    const host::Color saved = host::gui::color();
    host::gui::setColor(host::colors::black);
    // Eight offsets surround the text, which is drawn last to lie on top. Only the first pair
    // names its type; the others take it from there.
    for (const auto& [dx, dy] : {std::pair{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}})
        host::gui::label({x + static_cast<float>(dx), y + static_cast<float>(dy), lineWidth, lineHeight}, text);
    host::gui::setColor(color);
    host::gui::label({x, y, lineWidth, lineHeight}, text);
    host::gui::setColor(saved);
}

}  // namespace

void TaskInspector::onImmediateGui() {
    if (!host::application().isPlaying) return;
    host::gui::setMatrix(glm::scale(host::Mat4(1), host::Vec3(2, 2, 1)));
    const float x = 10;
    float y = 0;
    host::gui::beginVertical();
    if (ResourceManager::isInited())
        ResourceManager::ForEachTask([&](ITask& task) {
            if (task.isRunning())
                drawOutlined(x, y,
                             base::format("{0} {1} {2:00.00}%", task.name(), task.comment(), task.progress() * 100),
                             task.isDone() ? host::colors::red : host::colors::green);
            else
                drawOutlined(x, y, base::format("{0} {1}", task.name(), task.comment()), host::colors::white);
            // Lines start at y 0, 20 and 40, which the doubled matrix puts at 0, 40 and 80 on
            // screen.
            y += lineHeight;
        });
    host::gui::endVertical();
}

void TaskInspector::describe(base::TypeBuilder<TaskInspector>& type) { type.extends<host::Behaviour>(); }

}  // namespace ovix::resource
