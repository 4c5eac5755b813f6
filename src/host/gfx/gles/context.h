#pragma once

namespace host::gfx::gles {

/// An OpenGL ES 3.1 context without a surface, current on the thread that makes it. EGL stays inside its source file,
/// since its headers can bring macros such as None and Always.
class Context {
public:
    /// Throws NotSupportedError.
    Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context();

private:
    void* _display = nullptr;
    void* _context = nullptr;
};

}  // namespace host::gfx::gles
