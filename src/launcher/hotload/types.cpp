#include "launcher/hotload/types.h"

#include "base/type_builder.h"
#include "launcher/hotload/game_starter.h"
#include "launcher/patch/loading_helper.h"

namespace ovix::launcher {

void registerHotloadTypes(base::Module& module) {
    module.add<Game::VersionUpdate, Game::GameStarter, Game::LoadingHelper>();
}

}  // namespace ovix::launcher
