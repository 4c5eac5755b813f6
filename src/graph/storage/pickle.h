#pragma once

#include "base/bytes.h"

// An LZ4 block behind a small header that says how much it expands. Empty input gives empty output, both ways.
namespace Pb::Graph {

/// Bytes that do not shrink are kept as they are.
base::Bytes pickle(base::ByteSpan bytes);
/// Throws FormatError.
base::Bytes unpickle(base::ByteSpan pickled);

}  // namespace Pb::Graph
