#pragma once

#include <memory>

#include "host/gfx/device.h"

namespace host::gfx {

/// Draws with OpenGL ES 3.1, on a context that needs no display. Every GL error is logged as an error, and so is a
/// shader that fails to compile, once. Only one may exist at a time.
class GlesDevice final : public Device {
public:
    /// Throws NotSupportedError when there is no such context to be had.
    GlesDevice();
    ~GlesDevice() override;

    /// How many textures, buffers, framebuffers and programs it has made so far; a warm frame adds none.
    int objectsCreated() const;

    void draw(const DrawCall& call) override;
    void clear(const ClearCall& call) override;
    void dispatch(const DispatchCall& call) override;
    void write(ComputeBuffer& buffer, base::ByteSpan bytes) override;
    bool read(ComputeBuffer& buffer, std::span<std::byte> bytes) override;
    std::vector<Color> readPixels(RenderTarget& target) override;
    void forget(int assetId) override;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace host::gfx
