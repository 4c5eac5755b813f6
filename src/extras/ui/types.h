/*
 * Declares the function that registers the UI types with a module.
 */
#pragma once

namespace base {
class Module;
}

namespace ovix::extras {

void registerUiTypes(base::Module& module);

}  // namespace ovix::extras
