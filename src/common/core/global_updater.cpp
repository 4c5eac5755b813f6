#include "common/core/global_updater.h"

#include <algorithm>

#include "base/immortal.h"
#include "base/type_builder.h"
#include "common/core/global_object.h"
#include "host/app/log.h"

namespace ovix::common {

host::Ref<GlobalUpdater> GlobalUpdater::updater() {
    static base::Immortal<host::Ref<GlobalUpdater>> _allUpdate;
    if (!*_allUpdate) host::guarded([] { *_allUpdate = GlobalObject::AddComponent<GlobalUpdater>(); });
    return *_allUpdate;
}

void GlobalUpdater::AddUpdate(std::shared_ptr<ICustomUpdate> object) {
    updater()->updateList.push_back(std::move(object));
}

void GlobalUpdater::RemoveUpdate(std::shared_ptr<ICustomUpdate> object) {
    updater()->removeList.push_back(std::move(object));
}

void GlobalUpdater::onUpdate() {
    applyRemovals();
    // By index, since an update may append. The list only shrinks between passes, so it keeps each object alive.
    for (std::size_t i = 0; i < updateList.size(); ++i) {
        const bool removed = std::ranges::find(removeList, updateList[i]) != removeList.end();
        if (ICustomUpdate* object = updateList[i].get(); object && !removed) object->updateCustom();
    }
}

void GlobalUpdater::applyRemovals() {
    // The destructor of a removed object may ask for further removals.
    while (!removeList.empty()) {
        const std::shared_ptr<ICustomUpdate> object = std::move(removeList.front());
        removeList.erase(removeList.begin());
        if (const auto first = std::ranges::find(updateList, object); first != updateList.end())
            updateList.erase(first);
    }
}

void GlobalUpdater::describe(base::TypeBuilder<GlobalUpdater>& type) { type.extends<host::Behaviour>(); }

}  // namespace ovix::common
