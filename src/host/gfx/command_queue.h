#pragma once

#include "host/gfx/command_list.h"

namespace host::gfx {

/// The one queue of commands, and the state that they leave behind. It turns them into calls of the device.
class CommandQueue {
public:
    /// What is bound, and where in it draws go.
    struct Binding {
        std::array<Ref<RenderTarget>, 3> colors;
        Ref<RenderTarget> depth;
        RectInt viewport;

        static Binding withOwnDepth(const Ref<RenderTarget>& target);
        BoundTargets targets() const { return {{colors[0].get(), colors[1].get(), colors[2].get()}, depth.get()}; }
    };

    CommandList& pending() { return _pending; }
    /// A command that fails is logged, and the rest run.
    void run();
    /// Runs, then binds the screen and makes it the camera target.
    void returnToScreen();

    /// As the commands that have run left them.
    const Binding& binding() const { return _binding; }
    const command::SetViewProjection& matrices() const { return _matrices; }

private:
    void apply(const command::SetValue& command);
    void apply(const command::SetTexture& command);
    void apply(const command::SetKeyword& command);
    void apply(const command::Sample& command);
    void apply(const command::BindWithOwnDepth& command);
    void apply(const command::Bind& command);
    void apply(const command::SetCameraTarget& command);
    void apply(const command::Clear& command);
    void apply(const command::SetViewport& command);
    void apply(const command::SetViewProjection& command);
    void apply(const command::TakeTemporary& command);
    void apply(const command::ReleaseTemporary& command);
    void apply(const command::Blit& command);
    void apply(const command::Draw& command);

    Ref<Texture> resolve(const TargetRef& reference) const;
    Ref<RenderTarget> resolveTarget(const TargetRef& reference) const;
    /// Completes the call with the binding, and sends it once for each pass that is meant.
    void drawPasses(DrawCall call, int pass) const;

    CommandList _pending;
    CommandList _running;
    Binding _binding = Binding::withOwnDepth(screenTarget());
    command::SetViewProjection _matrices;
    Ref<RenderTarget> _cameraTarget;
    std::vector<std::pair<PropertyId, Ref<RenderTarget>>> _temporaries;
    PropertyBlock _drawValues;
};

CommandQueue& commandQueue();

}  // namespace host::gfx
