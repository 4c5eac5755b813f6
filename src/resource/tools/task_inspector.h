#pragma once

#include "host/scene/behaviour.h"

namespace ovix::resource {

/// Overlays the current provider's download tasks while the application plays: running ones with their progress, in
/// green, or red once done; waiting ones in white. Main thread.
class TaskInspector : public host::Behaviour {
public:
    static void describe(base::TypeBuilder<TaskInspector>& type);

protected:
    void onImmediateGui() override;
};

}  // namespace ovix::resource
