/*
 * Registers the launcher's built-in text table asset in the module it is given.
 */
#include "launcher/screens/types.h"

#include "base/type_builder.h"
#include "launcher/screens/local_language_cfg.h"

namespace ovix::launcher {

void registerScreensTypes(base::Module& module) { module.add<Game::LocalLanguageCfg>(); }

}  // namespace ovix::launcher
