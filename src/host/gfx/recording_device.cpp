/*
 * Turns device calls into `RecordedCall` entries instead of drawing. `draw`, `clear` and
 * `dispatch` start with `record`, which notes the frame, open samples and targets, and then add
 * their own details; draws and dispatches also flatten their inputs into the call. Buffer memory
 * lives in a map by asset id, which uploads, reads and the dispatch callback share.
 */
#include "host/gfx/recording_device.h"

#include "base/format.h"
#include "host/app/log.h"
#include "host/gfx/pipeline.h"

namespace host::gfx {
namespace {

// Goes from the weakest source to the strongest: globals, the owner, then the blocks from last to
// first, so that the first block has the final word. `scope.owner` must not be null, while a block
// may be.
void resolveInputs(RecordedCall& call, const InputScope& scope) {
    for (const ShaderInputs* inputs : {&std::as_const(globals()), scope.owner}) {
        call.merge(*inputs);
        for (const Keyword keyword : inputs->keywords()) call.enableKeyword(keyword);
    }
    for (auto block = scope.blocks.rbegin(); block != scope.blocks.rend(); ++block)
        if (*block) call.merge(**block);
}

}  // namespace

RecordingDevice::RecordingDevice() { capabilities.name = "Recording"; }

// The result points into `calls`, so use it only until another call is added. Unset colour slots
// are skipped, so a place in `call.colors` can differ from the slot number.
RecordedCall& RecordingDevice::record(CallKind kind, const BoundTargets& targets) {
    RecordedCall& call = calls.emplace_back();
    call.kind = kind;
    call.frame = renderedFrameCount();
    for (const SampleName sample : _samples) call.samples.push_back(sample.toText());
    for (RenderTarget* color : targets.colors)
        if (color) call.colors.emplace_back(color);
    call.depth = targets.depth;
    call.target = targets.first();
    if (call.target) call.targetName = call.target->name();
    return call;
}

void RecordingDevice::draw(const DrawCall& draw) {
    if (!isRecording) return;
    RecordedCall& call = record(draw.kind, draw.targets);
    resolveInputs(call, draw.inputs);
    call.viewport = draw.viewport;
    call.state = draw.state;
    call.flipsWinding = draw.flipsWinding;
    call.renderer = draw.renderer;
    call.mesh = draw.mesh;
    call.subMesh = draw.subMesh;
    call.instances = draw.instances;
    call.perObject = draw.perObject;
    if (draw.renderer) call.objectName = draw.renderer->name();
    // The material is followed without a null check, so plain copies stay out of this.
    if (!draw.isPlainCopy) {
        call.material = draw.material;
        call.shader = draw.material->shader()->name();
        call.pass = draw.passIndex;
        call.tag = draw.material->shader()->pass(draw.passIndex)->tag.toText();
    }
    if (draw.kind == CallKind::Blit) call.source = draw.inputs.blocks.front()->getTexture(builtin::blitSource);
    if (call.source) call.sourceName = call.source->name();
}

void RecordingDevice::clear(const ClearCall& clear) {
    if (!isRecording) return;
    RecordedCall& call = record(CallKind::Clear, clear.targets);
    call.clearsDepth = clear.depth;
    call.clearsColor = clear.color;
    call.clearValue = clear.value;
}

void RecordingDevice::dispatch(const DispatchCall& dispatch) {
    if (!isRecording) return;
    RecordedCall& call = record(CallKind::Dispatch, {});
    resolveInputs(call, dispatch.inputs);
    call.shader = dispatch.shader->name();
    call.kernel = dispatch.shader->definition().kernels[dispatch.kernel].name;
    call.groups = dispatch.groups;
    // Taken before `onDispatch`, which may change the buffers.
    call.forEach([&](PropertyId id, const ValueView& value) {
        if (value.buffer) call.bufferContents[id.toText()] = base::toBytes(contents(*value.buffer));
    });
    // A copy, since the callback may add calls.
    if (onDispatch) onDispatch(RecordedCall(call));
}

void RecordingDevice::beginSample(SampleName sample) {
    if (isRecording) _samples.push_back(sample);
}

void RecordingDevice::endSample(SampleName sample) {
    if (!isRecording) return;
    // Searches from the innermost: with A, B, A open, ending A leaves A, B. A reverse iterator's
    // base lies one past its element, hence the `next` when erasing.
    const auto open = std::find(_samples.rbegin(), _samples.rend(), sample);
    if (open == _samples.rend()) return logError(base::format("Sample \"{0}\" ends without having begun", sample));
    _samples.erase(std::next(open).base());
}

// Makes the memory on first use and fits it to the buffer's present size, so a buffer that was
// never written can be read too.
std::span<std::byte> RecordingDevice::contents(const ComputeBuffer& buffer) {
    base::Bytes& bytes = _buffers[buffer.instanceId()];
    bytes.resize(buffer.byteSize());
    return bytes;
}

void RecordingDevice::write(ComputeBuffer& buffer, base::ByteSpan bytes) {
    // The copy has no range check: `bytes` must not be longer than the buffer.
    std::ranges::copy(bytes, contents(buffer).begin());
}

bool RecordingDevice::read(ComputeBuffer& buffer, std::span<std::byte> bytes) {
    // On failure the caller's bytes stay untouched.
    if (!failsReads) std::ranges::copy(contents(buffer).first(bytes.size()), bytes.begin());
    return !failsReads;
}

std::vector<Color> RecordingDevice::readPixels(RenderTarget& target) {
    // The cast comes first so that the product is computed as a `size_t`.
    return std::vector<Color>(static_cast<std::size_t>(target.width()) * target.height());
}

}  // namespace host::gfx
