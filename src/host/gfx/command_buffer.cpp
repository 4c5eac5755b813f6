/*
 * Records graphics work as values instead of performing it: methods append commands to the
 * buffer's list in call order, and the command queue applies them later. Targets named by id, or
 * as the camera's, stay unresolved until then. Property values go through `addValue`, which puts
 * their numbers in one array shared by the list. Pooled buffers come from a stack of spares and go
 * back to it cleared.
 */
#include "host/gfx/command_buffer.h"

#include "base/immortal.h"
#include "host/gfx/command_list.h"

namespace host::gfx {
namespace {

std::vector<std::unique_ptr<CommandBuffer>>& spareBuffers() {
    static base::Immortal<std::vector<std::unique_ptr<CommandBuffer>>> buffers;
    return *buffers;
}

}  // namespace

TargetRef TargetRef::cameraTarget() {
    TargetRef target;
    target.isCameraTarget = true;
    return target;
}

CommandBuffer::CommandBuffer(std::string name) : name(std::move(name)), _commands(std::make_unique<CommandList>()) {}
// The moves and the destructor are defined here because the header only declares `CommandList`,
// and deleting one needs the full type. A moved-from buffer has no list, so it may only be
// assigned to or destroyed.
CommandBuffer::CommandBuffer(CommandBuffer&&) noexcept = default;
CommandBuffer& CommandBuffer::operator=(CommandBuffer&&) noexcept = default;
CommandBuffer::~CommandBuffer() = default;

void CommandBuffer::clear() { _commands->clear(); }
bool CommandBuffer::empty() const { return _commands->commands.empty(); }

void CommandBuffer::beginSample(SampleName sample) { _commands->add(command::Sample{sample, true}); }
void CommandBuffer::endSample(SampleName sample) { _commands->add(command::Sample{sample, false}); }

void CommandBuffer::set(PropertyId id, const ValueView& value) {
    _commands->addValue(command::Scope::Global, id, value);
}

void CommandBuffer::setTexture(PropertyId id, const TargetRef& texture) {
    _commands->add(command::SetTexture{id, texture});
}

void CommandBuffer::setKeyword(Keyword keyword, bool enabled) { _commands->add(command::SetKeyword{keyword, enabled}); }

void CommandBuffer::bind(const TargetRef& target, LoadAction, StoreAction) {
    _commands->add(command::BindWithOwnDepth{target});
}

void CommandBuffer::bind(const TargetRef& color, const TargetRef& depth) { bind({&color, 1}, depth); }

void CommandBuffer::bind(std::span<const TargetRef> colors, const TargetRef& depth) {
    command::Bind bind{.depth = depth};
    // The command has a fixed array of three, so the count must be checked before the copy. Two
    // colours fill slots 0 and 1 and leave slot 2 an empty reference, which binds nothing.
    if (colors.size() > bind.colors.size()) throw base::ArgumentError("At most three colour targets can be bound");
    std::ranges::copy(colors, bind.colors.begin());
    _commands->add(std::move(bind));
}

void CommandBuffer::clearTarget(bool depth, bool color, const Color& value) {
    if (depth || color) _commands->add(command::Clear{depth, color, value});
}

void CommandBuffer::setViewport(const Rect& pixels) {
    // Position and size are rounded separately, not the far edge: x 0.4 and width 10.4 give 0 and
    // 10, though the edge lies at 10.8. A negative size becomes 0.
    _commands->add(
        command::SetViewport{{roundToInt(pixels.x), roundToInt(pixels.y), std::max(roundToInt(pixels.width), 0),
                              std::max(roundToInt(pixels.height), 0)}});
}

void CommandBuffer::setViewProjection(const Mat4& view, const Mat4& projection) {
    _commands->add(command::SetViewProjection{view, projection});
}

void CommandBuffer::takeTemporary(PropertyId id, int width, int height, int depthBits, Filter filter,
                                  AnyFormat format) {
    _commands->add(command::TakeTemporary{id, {width, height}, depthBits, filter, format.pixels});
}

void CommandBuffer::releaseTemporary(PropertyId id) { _commands->add(command::ReleaseTemporary{id}); }

void CommandBuffer::blit(const TargetRef& source, const TargetRef& destination) {
    // The queue compares a blit's material with this one to mark the call as a plain copy.
    blit(source, destination, copyMaterial(), 0);
}

void CommandBuffer::blit(const TargetRef& source, const TargetRef& destination, const Ref<Material>& material,
                         int pass) {
    _commands->add(command::Blit{source, destination, material, pass});
}

void CommandBuffer::drawMesh(const Ref<Mesh>& mesh, const Ref<Material>& material, const MeshOptions& options) {
    // The block's values must be recorded ahead of the draw: the queue gathers them as it meets
    // them and forgets them after the next draw or blit. Recorded later, they would reach the
    // following draw instead.
    if (options.block) {
        options.block->forEach([this](PropertyId id, const ValueView& value) {
            _commands->addValue(command::Scope::NextDraw, id, value);
        });
    }
    // The culling flag is read now, while recording, so a change made before the list runs does
    // not affect this draw.
    _commands->add(command::Draw{.mesh = mesh,
                                 .material = material,
                                 .pass = options.pass,
                                 .localToWorld = options.localToWorld,
                                 .subMesh = options.subMesh,
                                 .instances = options.instances,
                                 .invertsCulling = invertedCulling()});
}

PooledCommandBuffer::PooledCommandBuffer(std::string_view name) {
    // A buffer is made only when no spare is left, so two that are alive at once never share one.
    if (spareBuffers().empty()) spareBuffers().push_back(std::make_unique<CommandBuffer>());
    _buffer = std::move(spareBuffers().back());
    spareBuffers().pop_back();
    _buffer->name = name;
}

PooledCommandBuffer::~PooledCommandBuffer() {
    // Borrowers rely on this to get an empty buffer, as the constructor sets only the name.
    _buffer->clear();
    spareBuffers().push_back(std::move(_buffer));
}

}  // namespace host::gfx
