#pragma once

#include <functional>

#include "base/type.h"

namespace base {

/// Copies the stored fields of `from` to `to`, which has the same type. Objects and described records behind shared
/// pointers are copied too, each once however often it is reached. Every engine reference goes through `remap`.
void copyStoredFields(View from, View to, const std::function<Object*(Object*)>& remap);

}  // namespace base
