#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/value.h"

// What crosses the bridges between the resident client and the hot-update code.
namespace ovix::bridge {

/// A callback that one side sets and the other calls. It starts empty, and calling it then throws NullReferenceError.
/// It may be replaced at any time, even from inside its own call. Main thread.
template <class Signature>
using Slot = base::Delegate<Signature>;

using Action = base::Delegate<void()>;
using Text = const std::string&;

// Maps and lists are shared, so that the callee may keep or fill them.
using Map = std::shared_ptr<base::ValueMap>;
template <class T>
using MapOf = std::shared_ptr<base::OrderedMap<std::string, T>>;
template <class T>
using ListOf = std::shared_ptr<std::vector<T>>;

}  // namespace ovix::bridge
