/*
 * Applies queued commands in order and turns them into device calls. `run` swaps the pending list
 * with the running one and visits each command; the overloads of `apply` update the binding,
 * matrices, temporaries and globals, and draws and blits end in `drawPasses`, which sends a call
 * for each pass. State left by one command holds for those after it, also across runs. Values for
 * the next draw collect in `_drawValues` until a draw or blit has used them.
 */
#include "host/gfx/command_queue.h"

#include "base/format.h"
#include "base/immortal.h"
#include "base/scope_exit.h"
#include "host/app/log.h"
#include "host/gfx/prefetch.h"

namespace host::gfx {
namespace {

RectInt wholeOf(const Texture* texture) {
    return texture ? RectInt{0, 0, texture->width(), texture->height()} : RectInt();
}

/// Draws come in sorted order, which visits the renderers at random.
[[gnu::always_inline]] inline void prefetchRenderer(const Command& command) {
    const auto* draw = std::get_if<command::Draw>(&command);
    if (!draw || !draw->rendererAddress) return;
    prefetch(draw->rendererAddress);
    prefetch(draw->identityAddress);
}

// A negative determinant means that the matrix turns the winding of triangles around. Scale (-1,
// 1, 1) does so, while (-1, -1, 1) is only a rotation and does not.
bool mirrors(const Mat4& matrix) { return glm::determinant(glm::mat3(matrix)) < 0; }

RenderState stateOf(const ShaderPass& pass, const DrawCall& call) {
    RenderState state = pass.state;
    // A property that is present among the call's inputs replaces the pass's fixed setting; one
    // that is absent leaves it as it is.
    for (const ShaderPass::DrivenState& driven : pass.drivenStates)
        if (const ValueView value = call.inputs.find(driven.property)) driven.apply(state, value.toInt());
    // This comes after the driven states, so that neither the pass nor a property can give a blit
    // depth testing or culling.
    if (call.kind == CallKind::Blit) {
        state.depthTest = Comparison::Off;
        state.depthWrite = false;
        state.cull = CullFace::Off;
    }
    if (call.kind == CallKind::Shadow && call.renderer &&
        call.renderer->shadowCastingMode == ShadowCastingMode::TwoSided)
        state.cull = CullFace::Off;
    return state;
}

}  // namespace

CommandQueue::Binding CommandQueue::Binding::withOwnDepth(const Ref<RenderTarget>& target) {
    // A null target gives an empty binding and viewport, with which clears and draws send nothing.
    // A target without colour or depth leaves that part null.
    Binding binding{.viewport = wholeOf(target.get())};
    if (target && target->hasColor()) binding.colors[0] = target;
    if (target && target->hasDepth()) binding.depth = target;
    return binding;
}

void CommandQueue::run() {
    // A log listener may queue and submit while this runs; its commands wait their turn.
    if (!_running.commands.empty()) return;
    while (!_pending.commands.empty()) {
        // The swap frees `_pending` to take what is queued while this batch runs; the outer loop
        // then runs that as the next batch. A nested `run` returns early, so nothing changes
        // `_running` under the loop, and references into it stay good.
        std::swap(_pending, _running);
        std::vector<Command>& commands = _running.commands;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            Command& command = commands[i];
            if (i + fetchAhead < commands.size()) prefetchRenderer(commands[i + fetchAhead]);
            guarded([&] { std::visit([this](const auto& each) { apply(each); }, command); });
            // Let go of the renderer while its identity is still in the cache from the draw, rather than in a second
            // walk over every command.
            if (auto* draw = std::get_if<command::Draw>(&command)) draw->renderer = nullptr;
        }
        // The check at the top takes a filled `_running` for a run in progress, so the list has to
        // be empty again before the next one.
        _running.clear();
        // Hands the grown storage back, so that only one of the two lists ever grows.
        if (_pending.commands.empty()) std::swap(_pending, _running);
    }
}

void CommandQueue::returnToScreen() {
    run();
    // Null stands for the screen when `resolve` looks up the camera's target.
    _cameraTarget = nullptr;
    _binding = Binding::withOwnDepth(screenTarget());
}

Ref<Texture> CommandQueue::resolve(const TargetRef& reference) const {
    if (reference.isCameraTarget) return _cameraTarget ? _cameraTarget : screenTarget();
    if (!reference.id) return reference.texture;
    // Temporaries come before globals, so an id still finds its temporary after the global of that
    // name was set to another texture.
    for (const auto& [id, target] : _temporaries)
        if (id == reference.id) return target;
    return globals().getTexture(reference.id);
}

Ref<RenderTarget> CommandQueue::resolveTarget(const TargetRef& reference) const {
    const Ref<RenderTarget> target = resolve(reference).as<RenderTarget>();
    // Only a named target that is not found, or is no render target, is logged. An empty reference
    // is a normal way to bind nothing.
    if (!target && reference.id) logError(base::format("There is no render target \"{0}\"", reference.id));
    return target;
}

void CommandQueue::apply(const command::SetValue& command) {
    PropertyBlock& values = command.scope == command::Scope::Global ? globals() : _drawValues;
    // The command's offset counts in the numbers of the list that it was recorded in, which is
    // `_running` by now.
    values.set(command.id, _running.valueOf(command));
}

void CommandQueue::apply(const command::SetTexture& command) {
    // The reference is resolved here, once, so the global keeps this texture even if the id or the
    // camera's target means another one later.
    globals().setTexture(command.id, resolve(command.texture));
}
void CommandQueue::apply(const command::SetKeyword& command) { globals().setKeyword(command.keyword, command.enabled); }

void CommandQueue::apply(const command::Sample& command) {
    command.begins ? device().beginSample(command.name) : device().endSample(command.name);
}

void CommandQueue::apply(const command::BindWithOwnDepth& command) {
    _binding = Binding::withOwnDepth(resolveTarget(command.target));
}

void CommandQueue::apply(const command::Bind& command) {
    // `withOwnDepth` serves to pick one part of each target: the depth of this one, and only the
    // colour of those below. A colour target's own depth is therefore not bound.
    _binding = {.depth = Binding::withOwnDepth(resolveTarget(command.depth)).depth};
    for (std::size_t i = 0; i < command.colors.size(); ++i)
        _binding.colors[i] = Binding::withOwnDepth(resolveTarget(command.colors[i])).colors[0];
    _binding.viewport = wholeOf(_binding.targets().first());
}

void CommandQueue::apply(const command::SetCameraTarget& command) {
    _cameraTarget = command.target;
    _binding = Binding::withOwnDepth(command.target);
}

void CommandQueue::apply(const command::Clear& command) {
    const BoundTargets targets = _binding.targets();
    if (targets.first() && (command.depth || command.color))
        device().clear({targets, command.depth, command.color, command.value});
}

void CommandQueue::apply(const command::SetViewport& command) { _binding.viewport = command.pixels; }

void CommandQueue::apply(const command::SetViewProjection& command) {
    static const PropertyId view = builtin::view, projection = builtin::projection, both = builtin::viewProjection;
    // Kept besides the globals because shadow draws test this view for mirroring.
    _matrices = command;
    globals().setMatrix(view, command.view);
    globals().setMatrix(projection, command.projection);
    // The view is applied first, so it stands on the right of the product.
    globals().setMatrix(both, command.projection * command.view);
}

void CommandQueue::apply(const command::TakeTemporary& command) {
    // Whatever the id held goes back to the pool first, so that `_temporaries` has at most one
    // entry for an id.
    apply(command::ReleaseTemporary{command.id});
    const Ref<RenderTarget> target =
        targetPool().take(command.size.x, command.size.y, command.depthBits, command.format, command.filter);
    target->rename(command.id.toText());
    _temporaries.emplace_back(command.id, target);
    globals().setTexture(command.id, target);
}

void CommandQueue::apply(const command::ReleaseTemporary& command) {
    const auto held = std::ranges::find(_temporaries, command.id, [](const auto& entry) { return entry.first; });
    if (held == _temporaries.end()) return;
    targetPool().release(held->second);
    globals().setTexture(command.id, nullptr);
    // Erased last, as `held` points at the entry whose target is released above.
    _temporaries.erase(held);
}

void CommandQueue::apply(const command::Blit& command) {
    static const PropertyId sourceId = builtin::blitSource;
    // Runs on every way out, also the early return for a missing material. Otherwise the source
    // texture would still be set for the next draw.
    const base::ScopeExit forgetValues([this] { _drawValues.clear(); });
    const bool isPlainCopy = command.material == copyMaterial();
    const Ref<Texture> source = resolve(command.source);
    if (source) _drawValues.setTexture(sourceId, source);
    // Only a wholly empty reference means the screen. An id that finds no target is logged and
    // leaves nothing bound, so that nothing is drawn.
    _binding =
        Binding::withOwnDepth(command.destination == TargetRef() ? screenTarget() : resolveTarget(command.destination));
    // Tested after binding, so the destination is bound even when the blit cannot draw.
    if (!command.material || !command.material->shader()) return logError("A blit's material or shader is missing");
    drawPasses({.kind = CallKind::Blit,
                .mesh = screenMesh().get(),
                .material = command.material.get(),
                .isPlainCopy = isPlainCopy,
                .inputs = {{&_drawValues}, command.material.get()}},
               command.pass);
}

void CommandQueue::apply(const command::Draw& command) {
    static const PropertyId pose = builtin::objectToWorld, previousPose = builtin::previousObjectToWorld;
    // Declared ahead of the checks, so a draw that is skipped also uses up the values recorded for
    // it.
    const base::ScopeExit forgetValues([this] { _drawValues.clear(); });
    Mesh* mesh = command.mesh.get();
    Material* material = command.material.get();
    if (!mesh || !material || !material->shader() || command.instances <= 0) return;
    if (command.subMesh < 0 || command.subMesh >= mesh->subMeshCount()) return;

    DrawCall call{.kind = command.kind,
                  .renderer = command.renderer.get(),
                  .mesh = mesh,
                  .subMesh = command.subMesh,
                  .instances = command.instances,
                  .material = material,
                  .perObject = command.perObject,
                  .inputs = {{&_drawValues}, material}};
    // An ordinary view mirrors z. Shadow views need not, and nobody sets the flag for them.
    const bool viewIsFlipped = command.kind == CallKind::Shadow ? !mirrors(_matrices.view) : command.invertsCulling;
    // Two flips cancel out. A mirrored object in an ordinary view gives false != true and turns
    // the winding; in a flipped view, true != true leaves it alone.
    call.flipsWinding = viewIsFlipped != mirrors(command.localToWorld);
    // The call holds the address of `_drawValues`, not a copy, so matrices set from here on still
    // reach it.
    _drawValues.setMatrix(pose, command.localToWorld);
    if (call.renderer) {
        // A renderer adds two blocks to the draw's own values: one for the slot and one for the
        // renderer as a whole.
        call.inputs.blocks = {&_drawValues, &call.renderer->block(command.slot), &call.renderer->block()};
        if (includes(call.perObject, PerObject::Motion))
            _drawValues.setMatrix(previousPose, call.renderer->previousLocalToWorld());
    }
    drawPasses(call, command.pass);
}

void CommandQueue::drawPasses(DrawCall call, int pass) const {
    call.targets = _binding.targets();
    call.viewport = _binding.viewport;
    if (!call.targets.first()) return;
    const Shader& shader = *call.material->shader();
    // For `allPasses`, a shader of three passes runs 0 to 2, and one without passes runs none and
    // logs nothing. A given pass 1 runs from 1 to 1.
    const int last = pass == allPasses ? shader.passCount() - 1 : pass;
    for (call.passIndex = pass == allPasses ? 0 : pass; call.passIndex <= last; ++call.passIndex) {
        const ShaderPass* drawn = shader.pass(call.passIndex);
        // A pass that is not there ends the whole call, not just this step.
        if (!drawn) return logError(base::format("Shader \"{0}\" has no pass {1}", shader.name(), pass));
        // Worked out anew for each pass, as each has its own state and driven properties.
        call.state = stateOf(*drawn, call);
        device().draw(call);
    }
}

CommandQueue& commandQueue() {
    // Built on the first call, which also asks for the screen target, as that is the queue's first
    // binding.
    static base::Immortal<CommandQueue> queue;
    return *queue;
}

}  // namespace host::gfx
