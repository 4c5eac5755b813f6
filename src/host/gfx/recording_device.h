#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/gfx/device.h"

namespace host::gfx {

/// A draw, blit, clear or dispatch. As ShaderInputs it holds every value and keyword that the call saw, resolved
/// through blocks, material and globals: `call.getFloat("_Gloss")`, `call.hasKeyword("FOG")`.
struct RecordedCall : ShaderInputs {
    CallKind kind = CallKind::Draw;
    int frame = 0;                     ///< The rendered-frame count.
    std::vector<std::string> samples;  ///< Those that were open, outermost first.

    std::vector<Ref<RenderTarget>> colors;
    Ref<RenderTarget> depth;
    Ref<RenderTarget> target;  ///< The first colour, else the depth.
    std::string targetName;    ///< As it was then: pool targets get renamed.
    RectInt viewport;

    std::string shader;  ///< Empty for a plain blit.
    Ref<Material> material;
    int pass = 0;
    std::string tag;
    RenderState state;
    bool flipsWinding = false;

    // Draws.
    Ref<Renderer> renderer;
    std::string objectName;
    Ref<Mesh> mesh;
    int subMesh = 0;
    int instances = 1;
    PerObject perObject = PerObject::None;

    // Blits.
    Ref<Texture> source;
    std::string sourceName;

    // Clears.
    bool clearsDepth = false;
    bool clearsColor = false;
    Color clearValue;

    // Dispatches.
    std::string kernel;
    Vec3Int groups;
    /// What each buffer that it saw held as it began, by the name it was bound under.
    std::unordered_map<std::string, base::Bytes> bufferContents;
};

/// Draws nothing, and keeps what each call would have seen. Buffers hold what was uploaded; pixels read as zero.
class RecordingDevice final : public Device {
public:
    RecordingDevice();

    /// Off, it does no work and keeps no calls: for timing the CPU side.
    bool isRecording = true;
    /// In order. Clear it at will.
    std::vector<RecordedCall> calls;

    /// Stands in for the kernels: it may read and change `contents` of the call's buffers.
    std::function<void(const RecordedCall& call)> onDispatch;
    bool failsReads = false;

    /// The buffer's memory.
    std::span<std::byte> contents(const ComputeBuffer& buffer);
    /// The samples that are open now, outermost first.
    std::span<const SampleName> openSamples() const { return _samples; }

    void draw(const DrawCall& call) override;
    void clear(const ClearCall& call) override;
    void dispatch(const DispatchCall& call) override;
    void beginSample(SampleName sample) override;
    void endSample(SampleName sample) override;
    void write(ComputeBuffer& buffer, base::ByteSpan bytes) override;
    bool read(ComputeBuffer& buffer, std::span<std::byte> bytes) override;
    std::vector<Color> readPixels(RenderTarget& target) override;
    void forget(int assetId) override { _buffers.erase(assetId); }

private:
    RecordedCall& record(CallKind kind, const BoundTargets& targets);

    std::vector<SampleName> _samples;
    std::unordered_map<int, base::Bytes> _buffers;
};

}  // namespace host::gfx
