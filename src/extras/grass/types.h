/*
 * Declares the grass registration call, needing Module only by reference.
 */
#pragma once

namespace base {
class Module;
}

namespace ovix::extras {

void registerGrassTypes(base::Module& module);

}  // namespace ovix::extras
