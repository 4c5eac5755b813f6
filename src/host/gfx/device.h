#pragma once

#include <array>
#include <memory>
#include <vector>

#include "host/gfx/compute_shader.h"
#include "host/gfx/render_context.h"

namespace host::gfx {

/// What is drawn into. Any of them may be null.
struct BoundTargets {
    std::array<RenderTarget*, 3> colors{};
    RenderTarget* depth = nullptr;  ///< A depth target, or a colour target whose own depth is meant.

    /// The one that gives the size.
    RenderTarget* first() const { return colors[0] ? colors[0] : depth; }
};

/// The values and keywords that one draw or dispatch sees.
struct InputScope {
    std::array<const PropertyBlock*, 3> blocks{};  ///< Nearest first; any may be null.
    const ShaderInputs* owner = nullptr;           ///< The material or the compute shader.

    /// From the blocks, else the owner, else the globals.
    ValueView find(PropertyId id) const;
    /// On the owner or globally.
    bool hasKeyword(Keyword keyword) const { return owner->hasKeyword(keyword) || globals().hasKeyword(keyword); }
};

enum class CallKind {
    Draw,  ///< Of a renderer, or of a command buffer's mesh.
    Shadow,
    Sky,
    Blit,
    Quad,
    Clear,
    Dispatch,
};

/// One pass over one sub-mesh. Blits and the sky draw a square from -1 to 1, which their shaders put on the screen.
struct DrawCall {
    CallKind kind = CallKind::Draw;
    BoundTargets targets;
    RectInt viewport;
    Renderer* renderer = nullptr;
    Mesh* mesh = nullptr;
    int subMesh = 0;
    int instances = 1;
    Material* material = nullptr;
    int passIndex = 0;
    RenderState state;
    bool flipsWinding = false;
    bool isPlainCopy = false;  ///< A blit that was given no material.
    PerObject perObject = PerObject::None;
    InputScope inputs;
};

struct ClearCall {
    BoundTargets targets;
    bool depth = false;
    bool color = false;
    Color value;
};

struct DispatchCall {
    ComputeShader* shader = nullptr;
    int kernel = 0;
    Vec3Int groups;
    InputScope inputs;
};

/// Where all drawing ends up. Client code only asks it what it can do. Calls arrive checked and in order. Main thread.
class Device {
public:
    /// Tests may change these.
    struct Capabilities {
        std::string name;
        bool reversedDepth = false;
        bool compute = true;
        std::vector<PixelFormat> unrenderable{PixelFormat::Alpha8};
        int readBackFrames = 1;  ///< How long `ComputeBuffer::readAsync` takes.
        /// A shader or compute shader that cannot be found is made up, blank.
        bool inventsShaders = false;
        /// The longest side of a texture or target that it takes, at most `Texture::maxSize`.
        int maxTextureSize = Texture::maxSize;
    } capabilities;

    virtual ~Device() = default;

    bool canRenderTo(AnyFormat format) const;
    /// A projection in the device's own convention, which for the host's devices is the engine's.
    Mat4 deviceProjection(const Mat4& projection, bool /*intoTexture*/) const { return projection; }

    virtual void draw(const DrawCall& call) = 0;
    virtual void clear(const ClearCall& call) = 0;
    virtual void dispatch(const DispatchCall& call) = 0;
    virtual void beginSample(SampleName) {}
    virtual void endSample(SampleName) {}

    virtual void write(ComputeBuffer& buffer, base::ByteSpan bytes) = 0;
    /// False when it failed.
    virtual bool read(ComputeBuffer& buffer, std::span<std::byte> bytes) = 0;
    virtual std::vector<Color> readPixels(RenderTarget& target) = 0;
    /// Frees what it keeps for the DeviceAsset of that instance id.
    virtual void forget(int assetId) = 0;

protected:
    /// Readable or not.
    static const MeshData& dataOf(const Mesh& mesh) { return mesh._data; }
};

/// Until one is installed, and after the frame loop has shut down, this is a device that draws nothing.
Device& device();
/// Runs what is queued, then replaces the device; the content of targets and buffers goes with the old one.
void installDevice(std::unique_ptr<Device> device);

template <std::derived_from<Device> T>
T& installDevice() {
    installDevice(std::make_unique<T>());
    return static_cast<T&>(device());
}

}  // namespace host::gfx
