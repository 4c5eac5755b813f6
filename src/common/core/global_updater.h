#pragma once

#include <memory>
#include <vector>

#include "host/scene/behaviour.h"

namespace ovix::common {

/// A plain object that wants a call every frame.
class ICustomUpdate {
public:
    virtual ~ICustomUpdate() = default;
    virtual void updateCustom() = 0;
};

/// The behaviour on the global object that updates the registered objects, in order of registration. An exception from
/// one of them ends that frame's pass. Main thread.
class GlobalUpdater : public host::Behaviour {
public:
    /// Made on first use. Empty, after an error line, when that fails.
    static host::Ref<GlobalUpdater> updater();

    /// An object added during a pass is updated in that pass; one added twice is updated twice.
    static void AddUpdate(std::shared_ptr<ICustomUpdate> object);
    /// Takes one registration out when the next pass begins. A running pass already skips the object.
    static void RemoveUpdate(std::shared_ptr<ICustomUpdate> object);

    static void describe(base::TypeBuilder<GlobalUpdater>& type);

protected:
    void onUpdate() override;

private:
    void applyRemovals();

    std::vector<std::shared_ptr<ICustomUpdate>> updateList;
    std::vector<std::shared_ptr<ICustomUpdate>> removeList;
};

}  // namespace ovix::common
