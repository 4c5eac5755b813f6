#pragma once

#include <variant>

#include "host/gfx/device.h"

// The recorded form of everything that command buffers and the render context queue.
namespace host::gfx {

namespace command {

/// A global outlasts the command; a value for the next draw ends with that draw.
enum class Scope { Global, NextDraw };

struct SetValue {
    Scope scope;
    PropertyId id;
    ValueView::Kind kind;
    int integer;
    std::size_t firstNumber;  ///< In the list's `numbers`.
    std::size_t numberCount;
    Ref<Texture> texture;
    Ref<ComputeBuffer> buffer;
};

struct SetTexture {
    PropertyId id;
    TargetRef texture;
};

struct SetKeyword {
    Keyword keyword;
    bool enabled;
};

struct Sample {
    SampleName name;
    bool begins;
};

struct BindWithOwnDepth {
    TargetRef target;
};

struct Bind {
    std::array<TargetRef, 3> colors;
    TargetRef depth;
};

struct SetCameraTarget {
    Ref<RenderTarget> target;
};

struct Clear {
    bool depth;
    bool color;
    Color value;

    /// What the camera's clear mode asks for, where no pipeline has rules of its own.
    static Clear of(const Camera& camera);
};

struct SetViewport {
    RectInt pixels;
};

struct SetViewProjection {
    Mat4 view;
    Mat4 projection;
};

struct TakeTemporary {
    PropertyId id;
    Vec2Int size;
    int depthBits;
    Filter filter;
    PixelFormat format;
};

struct ReleaseTemporary {
    PropertyId id;
};

struct Blit {
    TargetRef source;
    TargetRef destination;
    Ref<Material> material;
    int pass;
};

struct Draw {
    CallKind kind = CallKind::Draw;
    Ref<Mesh> mesh;
    Ref<Material> material;
    int pass = allPasses;
    Mat4 localToWorld;
    int subMesh = 0;
    int instances = 1;
    bool invertsCulling = false;
    Ref<Renderer> renderer;
    int slot = 0;
    PerObject perObject = PerObject::None;
    /// Where the renderer and its identity lie, for the queue to ask for them a few draws ahead, as sorted draws visit
    /// renderers at random. Only ever prefetched, never followed: `renderer` says whether it still lives.
    const Renderer* rendererAddress = nullptr;
    const Identity* identityAddress = nullptr;

    /// Of a renderer that has a mesh, as it stands now.
    static Draw of(Renderer& renderer, int slot, const Ref<Material>& material, int pass);
    /// The same, for a caller that already holds the renderer's reference, mesh and matrix.
    static Draw of(Ref<Renderer> renderer, Mesh& mesh, const Mat4& localToWorld, int slot, Ref<Material> material,
                   int pass);
};

}  // namespace command

using Command = std::variant<command::SetValue, command::SetTexture, command::SetKeyword, command::Sample,
                             command::BindWithOwnDepth, command::Bind, command::SetCameraTarget, command::Clear,
                             command::SetViewport, command::SetViewProjection, command::TakeTemporary,
                             command::ReleaseTemporary, command::Blit, command::Draw>;

struct CommandList {
    std::vector<Command> commands;
    std::vector<float> numbers;  ///< Of all its values, so that recording one allocates nothing of its own.

    template <class T>
    void add(T&& command) {
        commands.emplace_back(std::forward<T>(command));
    }
    void addValue(command::Scope scope, PropertyId id, const ValueView& value);
    ValueView valueOf(const command::SetValue& command) const;
    void append(const CommandList& other);
    void clear();
};

/// The square from -1 to 1 that blits and the sky draw.
const Ref<Mesh>& screenMesh();
/// What a blit without a material draws with.
const Ref<Material>& copyMaterial();

}  // namespace host::gfx
