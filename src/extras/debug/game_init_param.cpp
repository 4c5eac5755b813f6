/*
 * Registers the start parameters and their two enumerations with the type system, the enumerations
 * under names nested in `GameInitParam`.
 */
#include "extras/debug/game_init_param.h"

#include "base/enum_text.h"
#include "base/type_builder.h"

namespace ovix::extras {

void describe(base::TypeBuilder<StartType>& type) {
    type.named("GameInitParam.StartType");
    OVIX_VALUES(type, StartType, SelectCND, ConnectCDN, DirStart);
}

void describe(base::TypeBuilder<TestLoginCND>& type) {
    type.named("GameInitParam.TestLoginCND");
    OVIX_VALUES(type, TestLoginCND, Select_CND, Dir_1, Dir_2, Dir_3);
}

void GameInitParam::describe(base::TypeBuilder<GameInitParam>& type) {
    OVIX_FIELDS(type, GameInitParam, platform, startType, release, testLoginCND);
    // Registered as a method because it is worked out from `platform` and has no stored value.
    type.method("showTestLogin", &GameInitParam::showTestLogin);
}

}  // namespace ovix::extras
