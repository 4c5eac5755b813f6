#include "host/gfx/gles/context.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "base/error.h"
#include "base/format.h"

namespace host::gfx::gles {
namespace {

EGLContext createContext(EGLDisplay display, bool robust) {
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 1,
                                 robust ? EGL_CONTEXT_OPENGL_ROBUST_ACCESS_EXT : EGL_NONE,
                                 EGL_TRUE,
                                 EGL_NONE};
    return eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
}

}  // namespace

Context::Context() : _display(eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)) {
    if (eglInitialize(_display, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API)) {
        // With robust access, a kernel's writes beyond the end of a buffer are dropped.
        _context = createContext(_display, true);
        if (!_context) _context = createContext(_display, false);
    }
    if (!_context || !eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context)) {
        const EGLint error = eglGetError();
        eglTerminate(_display);
        throw base::NotSupportedError(base::format("There is no OpenGL ES 3.1 context (EGL error {0:X4})", error));
    }
}

// The display stays initialised: it belongs to the process, and ending it would unload the driver.
Context::~Context() {
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(_display, _context);
}

}  // namespace host::gfx::gles
