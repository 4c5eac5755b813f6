#pragma once

#include "base/bytes.h"
#include "host/gfx/render_target.h"

namespace host::gfx {

/// Throws FormatError.
Ref<PixelTexture> decodePng(base::ByteSpan file);
/// What the target holds, clamped to 8 bits and without alpha.
base::Bytes encodePng(RenderTarget& target);

}  // namespace host::gfx
