/*
 * Ties the names of GL objects to C++ lifetimes through one template, which takes the generate and
 * delete functions of each kind as arguments.
 */
#pragma once

#include <GLES3/gl31.h>

#include <utility>

namespace host::gfx::gles {

/// How many handles have been made.
inline int& handlesCreated() {
    static int count = 0;
    return count;
}

/// Owns one GL object. It must go before the context does.
template <auto generate, auto destroy>
class Handle {
public:
    Handle() {
        generate(1, &_name);
        ++handlesCreated();
    }
    // The source is left with 0, which the GL delete functions ignore. Declaring this constructor
    // also rules out copies, which would delete one name twice.
    Handle(Handle&& other) noexcept : _name(std::exchange(other._name, 0)) {}
    ~Handle() { destroy(1, &_name); }

    operator GLuint() const { return _name; }

private:
    GLuint _name = 0;
};

// glCreateProgram returns its name, so this gives it the glGen form that Handle calls.
inline void generateProgram(GLsizei, GLuint* name) { *name = glCreateProgram(); }
inline void deleteProgram(GLsizei, const GLuint* name) { glDeleteProgram(*name); }

using BufferHandle = Handle<glGenBuffers, glDeleteBuffers>;
using FramebufferHandle = Handle<glGenFramebuffers, glDeleteFramebuffers>;
using ProgramHandle = Handle<generateProgram, deleteProgram>;
using SamplerHandle = Handle<glGenSamplers, glDeleteSamplers>;
using TextureHandle = Handle<glGenTextures, glDeleteTextures>;
using VertexArrayHandle = Handle<glGenVertexArrays, glDeleteVertexArrays>;

}  // namespace host::gfx::gles
