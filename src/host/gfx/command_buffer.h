#pragma once

#include <memory>
#include <span>
#include <string>

#include "host/gfx/material.h"
#include "host/gfx/mesh.h"
#include "host/gfx/render_target.h"

namespace host::gfx {

struct CommandList;

/// Names a texture for a command: itself, a temporary or global texture by its id, the camera's target, or nothing.
/// Ids and the camera's target are looked up when the command runs.
struct TargetRef {
    TargetRef() = default;
    TargetRef(std::nullptr_t) {}
    template <std::derived_from<Texture> T>
    TargetRef(const Ref<T>& texture) : texture(texture) {}
    TargetRef(PropertyId id) : id(id) {}

    /// The output of the camera that was set up last, or the screen before the frame's first.
    static TargetRef cameraTarget();

    friend bool operator==(const TargetRef&, const TargetRef&) = default;

    Ref<Texture> texture;
    PropertyId id;
    bool isCameraTarget = false;
};

/// Hints for tiled GPUs, which the host's devices do not need.
enum class LoadAction { Load, DontCare };
enum class StoreAction { Store, DontCare };

/// For a blit or a mesh: each of the material's passes in turn.
inline constexpr int allPasses = -1;

/// A list of commands for `RenderContext::execute`. Its setters (`setFloat`, `setVectors`, ...) record changes of the
/// globals, which take effect in order with the other commands. It keeps alive what it refers to, and keeps its storage
/// when it is cleared. A command that cannot run, such as a blit with a pass that is not there, logs an error.
class CommandBuffer final : public ValueWriter {
public:
    explicit CommandBuffer(std::string name = {});
    CommandBuffer(CommandBuffer&&) noexcept;
    CommandBuffer& operator=(CommandBuffer&&) noexcept;
    ~CommandBuffer();

    std::string name;

    void clear();
    bool empty() const;

    /// A sample may end in a later execution, or in another buffer.
    void beginSample(SampleName sample);
    void endSample(SampleName sample);

    void set(PropertyId id, const ValueView& value) override;
    void setTexture(PropertyId id, const TargetRef& texture);
    void setKeyword(Keyword keyword, bool enabled);

    /// Binding resets the viewport. This form binds a target with its own depth, or a depth target alone.
    void bind(const TargetRef& target, LoadAction = LoadAction::Load, StoreAction = StoreAction::Store);
    /// An empty `depth` binds none. Up to three colours.
    void bind(const TargetRef& color, const TargetRef& depth);
    void bind(std::span<const TargetRef> colors, const TargetRef& depth);
    /// Clears the whole of what is bound: every colour to `value`, depth to 1 and stencil to 0.
    void clearTarget(bool depth, bool color, const Color& value = colors::clear);
    void setViewport(const Rect& pixels);
    void setViewProjection(const Mat4& view, const Mat4& projection);

    /// Borrows a pool target under `id`, which also becomes the global texture of that name.
    void takeTemporary(PropertyId id, int width, int height, int depthBits = 0, Filter filter = Filter::Bilinear,
                       AnyFormat format = TargetFormat::Default);
    /// Does nothing when there is none.
    void releaseTemporary(PropertyId id);

    /// Stretches `source` over `destination`, which stays bound; an empty destination is the screen. They may be the
    /// same. A material gets the source, when there is one, as "_MainTex".
    void blit(const TargetRef& source, const TargetRef& destination);
    void blit(const TargetRef& source, const TargetRef& destination, const Ref<Material>& material,
              int pass = allPasses);

    struct MeshOptions {
        Mat4 localToWorld;
        int subMesh = 0;
        int pass = allPasses;
        int instances = 1;
        const PropertyBlock* block = nullptr;  ///< Copied.
    };
    void drawMesh(const Ref<Mesh>& mesh, const Ref<Material>& material, const MeshOptions& options);

    /// For the render context.
    const CommandList& commands() const { return *_commands; }

private:
    std::unique_ptr<CommandList> _commands;
};

/// An empty command buffer, borrowed for a scope from a pool that keeps their storage.
class PooledCommandBuffer {
public:
    explicit PooledCommandBuffer(std::string_view name);
    PooledCommandBuffer(const PooledCommandBuffer&) = delete;
    PooledCommandBuffer& operator=(const PooledCommandBuffer&) = delete;
    ~PooledCommandBuffer();

    CommandBuffer& operator*() const { return *_buffer; }
    CommandBuffer* operator->() const { return _buffer.get(); }

private:
    std::unique_ptr<CommandBuffer> _buffer;
};

}  // namespace host::gfx
