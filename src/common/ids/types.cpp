#include "common/ids/types.h"

#include "base/type_builder.h"
#include "common/ids/res_id.h"

namespace ovix::common {

void registerIdsTypes(base::Module& module) { module.add<Game::ResId>(); }

}  // namespace ovix::common
