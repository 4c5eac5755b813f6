#pragma once

namespace base {
class Module;
}

namespace ovix::extras {

void registerDebugTypes(base::Module& module);

}  // namespace ovix::extras
