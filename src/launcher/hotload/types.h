#pragma once

namespace base {
class Module;
}

namespace ovix::launcher {

void registerHotloadTypes(base::Module& module);

}  // namespace ovix::launcher
