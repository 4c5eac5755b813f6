#include "launcher/boot/types.h"

#include "base/type_builder.h"
#include "launcher/boot/game_entrance.h"

namespace ovix::launcher {

void registerBootTypes(base::Module& module) { module.add<Game::GameEntrance>(); }

}  // namespace ovix::launcher
