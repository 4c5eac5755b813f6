#pragma once

#include <memory>

#include "base/delegate.h"

namespace host {

/// Work that ends on a later frame and that a routine can wait for. Lives in a shared_ptr. Main thread.
class Operation : public std::enable_shared_from_this<Operation> {
public:
    using Callback = base::Delegate<void()>;

    virtual ~Operation() = default;

    bool isDone() const { return _done; }
    /// From 0 to 1.
    virtual float progress() const { return _done ? 1 : 0; }

    /// Callbacks run once, in order, and are then dropped; one that throws is logged. On an operation that is done the
    /// callback runs at once.
    void onCompleted(Callback callback);
    void removeCompleted(const Callback& callback) { _completed.remove(callback); }

    /// For whoever does the work. A second call does nothing.
    void complete();

private:
    bool _done = false;
    base::Multicast<> _completed;
};

/// An operation that gives something. `result` stays empty when it fails.
template <class T>
class Request : public Operation {
public:
    T result{};
};

}  // namespace host
