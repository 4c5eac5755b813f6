#pragma once

#include "host/gfx/render_context.h"

namespace host::gfx {

/// A profiler sample around one step of a frame, recorded on the step's buffer. It opens at once: the buffer is
/// executed, so that the device has begun the sample however the step ends. `end` closes it and executes the buffer;
/// a scope that is left without `end`, as by a throw, drops what the buffer holds unexecuted (the step's half-recorded
/// commands) and closes the sample in its place, so that the device's samples stay as the step found them. Main thread.
class [[nodiscard]] SampleScope {
public:
    SampleScope(RenderContext context, CommandBuffer& buffer, SampleName sample);
    SampleScope(const SampleScope&) = delete;
    SampleScope& operator=(const SampleScope&) = delete;
    ~SampleScope();

    void end();

private:
    RenderContext _context;
    CommandBuffer& _buffer;
    SampleName _sample;
    bool _open = true;
};

}  // namespace host::gfx
