/*
 * Builds small scenes for rendering tests and lets a test examine what was drawn, either as
 * recorded calls or as pixels. With the recording device, a test places objects, runs a frame and
 * narrows the recorded calls down with chained filters. With the GLES device it reads a target
 * back into a Picture and looks up single colours. Queued context work is submitted before
 * recorded calls are read or forgotten.
 */
#include "support/gfx_test.h"

#include <atomic>

#include "base/format.h"
#include "host/app/application.h"

namespace support {

using gfx::RecordedCall;
using host::Ref;

Ref<gfx::Shader> makeShader(std::string name, std::initializer_list<std::string_view> passTags, int queue) {
    gfx::ShaderDefinition definition{.name = std::move(name), .queue = queue};
    for (const std::string_view tag : passTags)
        definition.passes.push_back({.tag = tag.empty() ? gfx::defaultPassTag : tag});
    return gfx::Shader::add(std::move(definition));
}

Ref<gfx::Material> makeMaterial(std::initializer_list<std::string_view> passTags, int queue) {
    return host::makeAsset<gfx::Material>(makeShader("Test", passTags, queue));
}

Ref<gfx::Camera> makeCamera(std::string name, const host::Vec3& position) {
    const auto object = host::SceneObject::create(std::move(name));
    // Asks the object for its name, since `name` has been moved from by now.
    if (object->name() == "Main Camera") object->tag = gfx::mainCameraTag;
    object->transform().setPosition(position);
    return object->addComponent<gfx::Camera>();
}

Ref<gfx::Light> makeLight(gfx::LightType type, const host::Vec3& position, const host::Vec3& direction) {
    const auto object = host::SceneObject::create("Light");
    object->transform().setPosition(position);
    object->transform().setRotation(host::fromToRotation(host::axis::forward, direction));
    return object->addComponent<gfx::Light>([type](gfx::Light& light) { light.type = type; });
}

Ref<gfx::MeshRenderer> makeObject(std::string name, Ref<gfx::Material> material, const host::Vec3& position,
                                  gfx::Primitive shape) {
    const auto renderer = gfx::createPrimitive(shape, std::move(material));
    renderer->setName(std::move(name));
    renderer->transform().setPosition(position);
    renderer->rememberPose();
    return renderer;
}

Calls Calls::where(const std::function<bool(const RecordedCall&)>& matches) const {
    Calls found;
    // Copies the matches in their order into a new list, so a chain of filters keeps the calls
    // that pass them all.
    std::copy_if(begin(), end(), std::back_inserter(found), matches);
    return found;
}

Calls Calls::ofKind(gfx::CallKind kind) const {
    return where([=](const RecordedCall& call) { return call.kind == kind; });
}

Calls Calls::withShader(std::string_view name) const {
    return where([=](const RecordedCall& call) { return call.shader == name; });
}

Calls Calls::withPass(int index) const {
    return where([=](const RecordedCall& call) { return call.pass == index; });
}

Calls Calls::tagged(std::string_view tag) const {
    return where([=](const RecordedCall& call) { return call.tag == tag; });
}

Calls Calls::ofObject(std::string_view name) const {
    return where([=](const RecordedCall& call) { return call.objectName == name; });
}

Calls Calls::into(std::string_view targetName) const {
    return where([=](const RecordedCall& call) { return call.targetName.starts_with(targetName); });
}

Calls Calls::inSample(std::string_view sample) const {
    return where([=](const RecordedCall& call) { return std::ranges::count(call.samples, sample) > 0; });
}

RecordedCall Calls::only() const {
    if (size() != 1) throw base::InvalidOperationError(base::format("Expected one call, found {0}", size()));
    return front();
}

GfxTest::GfxTest() : gpu(gfx::installDevice<gfx::RecordingDevice>()) { gpu.capabilities.inventsShaders = true; }

void GfxTest::recordFrame(double seconds) {
    // Submitting first puts work queued earlier into the list that is about to be emptied;
    // otherwise it could show up among the new frame's calls.
    context.submit();
    gpu.calls.clear();
    runFrames(1, seconds);
}

Calls GfxTest::calls() const {
    context.submit();
    return Calls(gpu.calls.begin(), gpu.calls.end());
}

Picture::Picture(const Ref<gfx::RenderTarget>& target) : _size(target->size()), _pixels(target->readPixels()) {}

host::Color Picture::at(int x, int y) const {
    // The pixels lie row after row, so a wrong x would land in a neighbouring row: with a width of
    // 128, (128, 0) would give index 128, which is pixel (0, 1).
    if (x < 0 || x >= _size.x) base::throwOutOfRange(x, _size.x);
    return base::at(_pixels, y * _size.x + x);
}

host::Color Picture::at(const gfx::Camera& camera, const host::Vec3& point) const {
    // Scales from the camera's pixels to the picture's: for a camera of 128 x 72 and a picture of
    // 64 x 36, screen point (64, 36) becomes (32, 18). Flooring turns -0.5 into -1, which the
    // check on x refuses, where a plain cast would give 0.
    const host::Vec2 pixel =
        host::Vec2(camera.worldToScreen(point)) / host::Vec2(camera.pixelSize()) * host::Vec2(_size);
    return at(host::floorToInt(pixel.x), host::floorToInt(pixel.y));
}

namespace {

std::atomic<bool> openedGpu = false;

}  // namespace

// The leak check at exit stops every thread of the process, and the software GPU driver's threads do not always
// survive being stopped. A process that opened a GPU context skips that check, which the driver's own allocations
// would spoil anyway; the address checks stay on.
extern "C" int __lsan_is_turned_off() { return openedGpu ? 1 : 0; }

// The comma sets the flag before the device is installed, so it is set even if installing throws.
GlesTest::GlesTest() : gpu((openedGpu = true, gfx::installDevice<gfx::GlesDevice>())) {
    host::screen().width = 128;
    host::screen().height = 72;
}

// The fixture is destroyed after TearDown has shut the host down, so errors logged during the
// shutdown count too.
GlesTest::~GlesTest() { EXPECT_THAT(errors(), testing::IsEmpty()); }

}  // namespace support
