#pragma once

#include <span>
#include <string>
#include <vector>

#include "host/gfx/device.h"
#include "host/gfx/gles/handle.h"

namespace host::gfx::gles {

/// One variant of a pass or a kernel, linked, with what it reads and writes.
class Program {
public:
    struct Stage {
        GLenum type;
        std::string_view code;
    };
    /// Its texture unit is its place in `samplers`.
    struct Sampler {
        PropertyId id;
        bool compares;
    };
    struct StorageBlock {
        PropertyId id;
        GLuint binding;
    };

    /// A failure is logged under `label`, and leaves the program unusable.
    Program(std::string_view label, std::span<const Stage> stages, std::string_view defines);

    bool isUsable() const { return _linked; }
    /// Makes it current and sends its plain values. What is absent or too short reads as zero.
    void use(const InputScope& inputs);

    std::span<const Sampler> samplers() const { return _samplers; }
    std::span<const StorageBlock> storageBlocks() const { return _storageBlocks; }
    /// A bit for each colour target that it writes.
    unsigned outputs() const { return _outputs; }

private:
    struct Uniform {
        PropertyId id;
        GLint location;
        GLenum type;
        GLint count;
    };

    bool attach(std::string_view label, const Stage& stage, std::string_view defines);
    void reflect();
    void send(const Uniform& uniform, const ValueView& value);

    ProgramHandle _program;
    bool _linked = false;
    std::vector<Uniform> _uniforms;
    std::vector<Sampler> _samplers;
    std::vector<StorageBlock> _storageBlocks;
    unsigned _outputs = 0;
    std::vector<float> _floats;
    std::vector<int> _ints;
};

}  // namespace host::gfx::gles
