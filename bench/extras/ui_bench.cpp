/*
 * Checks that a frame in which the typewriter works on rich text allocates nothing. The text
 * object is built on the shared device and runs some frames before and after typing starts, so
 * that the first layout and the start itself stay out of the count.
 */
#include "extras/ui/emoji_text.h"
#include "extras/ui/type_writer.h"
#include "host/scene/scene_object.h"
#include "support/figures.h"

namespace {

using ovix::extras::EmojiText;
using ovix::extras::TypeWriter;

/// A frame in which a rich chat line of 200 characters types on.
void typewriterFrame(benchmark::State& state) {
    support::Device& device = bench::device();
    const auto object = host::SceneObject::create("chat");
    const auto text = object->addComponent<EmojiText>();
    text->setFont(std::make_shared<host::ui::Font>());
    text->setRectangle({0, 0, 400, 400});
    std::string line;
    while (line.size() < 200) line += "你好, <a href=item>a link</a> and [12] more ";
    text->setText(line);
    const auto typeWriter = object->addComponent<TypeWriter>();
    device.runFrames(2);
    typeWriter->StartType();
    typeWriter->TypeSpeedPerSecond = 1e-5f;  // slow enough never to finish, however long the run
    device.runFrames(2);
    {
        // The enclosing block ends the count before the object is destroyed.
        const bench::CountAllocations count(state);
        for (auto _ : state) device.runFrames();
    }
    host::destroyImmediately(object);
}
BENCHMARK(typewriterFrame);

const bench::Figures figures{
    bench::allocatesNothing("a frame of the typewriter on rich text", "typewriterFrame"),
};

}  // namespace
