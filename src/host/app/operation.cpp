/*
 * Runs callbacks when an operation completes, or at once if it already has.
 */
#include "host/app/operation.h"

#include "host/app/log.h"

namespace host {

void Operation::onCompleted(Callback callback) {
    if (!_done)
        _completed += std::move(callback);
    else if (callback)
        guarded(callback);
}

void Operation::complete() {
    if (std::exchange(_done, true)) return;
    // A callback may release the last other reference; this one keeps `_completed` alive until the
    // loop ends.
    const std::shared_ptr<Operation> keepAlive = weak_from_this().lock();
    while (const Callback callback = _completed.takeFirst()) guarded(callback);
}

}  // namespace host
