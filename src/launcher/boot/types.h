#pragma once

namespace base {
class Module;
}

namespace ovix::launcher {

void registerBootTypes(base::Module& module);

}  // namespace ovix::launcher
