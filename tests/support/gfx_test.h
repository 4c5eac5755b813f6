#pragma once

#include <initializer_list>

#include "host/gfx/gles_device.h"
#include "host/gfx/immediate.h"
#include "host/gfx/recording_device.h"
#include "host/gfx/render_settings.h"
#include "support/host_test.h"

namespace support {

namespace gfx = host::gfx;

/// A shader without code that `Shader::find` knows, with a pass for each tag; "" is an untagged pass.
host::Ref<gfx::Shader> makeShader(std::string name, std::initializer_list<std::string_view> passTags = {""},
                                  int queue = gfx::queue::opaque);
/// A material of a new such shader, named "Test".
host::Ref<gfx::Material> makeMaterial(std::initializer_list<std::string_view> passTags = {""},
                                      int queue = gfx::queue::opaque);

/// Looks along +z. The name "Main Camera" makes it the main one.
host::Ref<gfx::Camera> makeCamera(std::string name = "Main Camera", const host::Vec3& position = {0, 0, -10});
host::Ref<gfx::Light> makeLight(gfx::LightType type, const host::Vec3& position = {},
                                const host::Vec3& direction = host::axis::down);
host::Ref<gfx::MeshRenderer> makeObject(std::string name, host::Ref<gfx::Material> material,
                                        const host::Vec3& position = {}, gfx::Primitive shape = gfx::Primitive::Cube);

/// A selection of recorded calls, in order: `draws().tagged("DepthOnly").objectNames()`.
class Calls : public std::vector<gfx::RecordedCall> {
public:
    using vector::vector;

    Calls where(const std::function<bool(const gfx::RecordedCall&)>& matches) const;
    Calls ofKind(gfx::CallKind kind) const;
    Calls withShader(std::string_view name) const;
    Calls withPass(int index) const;
    Calls tagged(std::string_view tag) const;
    Calls ofObject(std::string_view name) const;
    /// Those whose target's name started with this.
    Calls into(std::string_view targetName) const;
    Calls inSample(std::string_view sample) const;

    /// Throws, and so fails the test, unless there is exactly one.
    gfx::RecordedCall only() const;

    /// One field of each call: `each(&RecordedCall::pass)`.
    template <class Field>
    std::vector<Field> each(Field gfx::RecordedCall::*field) const {
        std::vector<Field> fields;
        for (const gfx::RecordedCall& call : *this) fields.push_back(call.*field);
        return fields;
    }
    std::vector<std::string> objectNames() const { return each(&gfx::RecordedCall::objectName); }
};

/// A host that draws on a RecordingDevice. Any shader or compute shader that is asked for and missing is made up,
/// blank; to test a missing one, clear `gpu.capabilities.inventsShaders`.
class GfxTest : public HostTest {
protected:
    GfxTest();

    /// Forgets the recorded calls, then runs one frame.
    void recordFrame(double seconds = frameSeconds);

    /// These run what is queued first.
    Calls calls() const;
    Calls draws() const { return calls().ofKind(gfx::CallKind::Draw); }
    Calls shadowDraws() const { return calls().ofKind(gfx::CallKind::Shadow); }
    Calls blits() const { return calls().ofKind(gfx::CallKind::Blit); }
    Calls clears() const { return calls().ofKind(gfx::CallKind::Clear); }
    Calls dispatches() const { return calls().ofKind(gfx::CallKind::Dispatch); }

    gfx::RecordingDevice& gpu;
    gfx::RenderContext context;
};

/// What a target held when this was made.
class Picture {
public:
    explicit Picture(const host::Ref<gfx::RenderTarget>& target = gfx::screenTarget());

    /// From the bottom left corner.
    host::Color at(int x, int y) const;
    /// Where the camera sees a point of the world.
    host::Color at(const gfx::Camera& camera, const host::Vec3& point) const;
    host::Color center() const { return at(_size.x / 2, _size.y / 2); }

    friend bool operator==(const Picture&, const Picture&) = default;

private:
    host::Vec2Int _size;
    std::vector<host::Color> _pixels;
};

/// A host that draws on a GlesDevice, with a screen of 128 x 72. An error line that is left in the log fails the test,
/// and GL errors are such lines. Suites need "Gles" in their name.
class GlesTest : public HostTest {
protected:
    GlesTest();
    ~GlesTest() override;

    gfx::GlesDevice& gpu;
    gfx::RenderContext context;
};

/// Compares red, green and blue.
MATCHER_P2(IsColor, expected, tolerance, "is near " + expected.toText()) {
    *result_listener << "which is " << arg.toText();
    return glm::distance(host::Vec3(arg.toVec4()), host::Vec3(expected.toVec4())) <= tolerance;
}
inline auto IsColor(const host::Color& expected) { return IsColor(expected, 0.02f); }

}  // namespace support
