/*
 * Checks the overlay that `TaskInspector` draws for the tasks of the back end. Three tasks with
 * fixed states go into the stub provider, frames run, and the labels that the gui recorded are
 * compared by position in the list.
 */
#include "resource/tools/task_inspector.h"

#include "host/app/application.h"
#include "host/ui/immediate_gui.h"
#include "resource/tools/stub_provider.h"
#include "support/host_test.h"

namespace ovix::resource {
namespace {

using testing::ElementsAre;

struct Task final : ITask {
    Task(std::string name, bool running, bool done, float progress)
        : _name(std::move(name)), _running(running), _done(done), _progress(progress) {}

    bool isRunning() const override { return _running; }
    bool isDone() const override { return _done; }
    float progress() const override { return _progress; }
    int size() const override { return 0; }
    int priority() const override { return 0; }
    const std::string& name() const override { return _name; }
    const std::string& comment() const override { return _comment; }
    const std::string& path() const override { return _name; }

    std::string _name, _comment = "ui";
    bool _running, _done;
    float _progress;
};

class TaskInspectorTest : public support::HostTest {};

TEST_F(TaskInspectorTest, OutlinesOneLinePerTaskInTheColourOfItsState) {
    const auto provider = support::StubProvider::install();
    Task running("a.u", true, false, 0.123f), finished("b.u", true, true, 1), waiting("c.u", false, false, 0);
    // The provider keeps bare pointers to these locals, so they have to outlive the `runFrames`
    // calls below.
    provider->tasks = {&running, &finished, &waiting};
    host::SceneObject::create("inspector")->addComponent<TaskInspector>();
    runFrames();

    const auto& drawn = host::gui::drawnLabels();
    // Three tasks with nine labels each: eight black outline copies, then the coloured text on top
    // at offset 8.
    ASSERT_EQ(drawn.size(), 27u);
    std::vector<std::string> texts;
    for (std::size_t line = 0; line < 3; ++line) {
        const auto& shown = drawn[line * 9 + 8];
        texts.push_back(shown.text);
        // Lines are 20 units apart, so the tasks sit at y = 0, 20 and 40.
        EXPECT_EQ(shown.rect, (host::Rect{10, 20.0f * static_cast<float>(line), 1000, 20}));
        EXPECT_EQ(shown.matrix[0][0], 2);
        for (std::size_t outline = 0; outline < 8; ++outline)
            EXPECT_EQ(drawn[line * 9 + outline].color, host::colors::black);
    }
    // A progress of 0.123 shows as 12.30%; the waiting task has no percentage.
    EXPECT_THAT(texts, ElementsAre("a.u ui 12.30%", "b.u ui 100.00%", "c.u ui"));
    EXPECT_EQ(drawn[8].color, host::colors::green);
    // The second task is both running and done, and done decides the colour.
    EXPECT_EQ(drawn[17].color, host::colors::red);
    EXPECT_EQ(drawn[26].color, host::colors::white);
    EXPECT_EQ(host::gui::color(), host::colors::white) << "the colour is restored";
    EXPECT_EQ(host::gui::layoutDepth(), 0);

    host::application().isPlaying = false;
    runFrames();
    EXPECT_TRUE(host::gui::drawnLabels().empty());
}

}  // namespace
}  // namespace ovix::resource
