/*
 * Runs a sample's begin and end marks on the device as separate executions.
 */
#include "host/gfx/sample_scope.h"

namespace host::gfx {

SampleScope::SampleScope(RenderContext context, CommandBuffer& buffer, SampleName sample)
    : _context(context), _buffer(buffer), _sample(sample) {
    _buffer.beginSample(_sample);
    _context.executeAndClear(_buffer);
}

SampleScope::~SampleScope() {
    if (!_open) return;
    _buffer.clear();
    end();
}

void SampleScope::end() {
    // Set before the calls, so that a throw from them does not make the destructor end the sample
    // again.
    _open = false;
    _buffer.endSample(_sample);
    _context.executeAndClear(_buffer);
}

}  // namespace host::gfx
