#pragma once

#include <memory>
#include <string>

#include "base/delegate.h"
#include "base/ordered_map.h"

namespace ovix::resource {

/// Starts one back end and installs it behind ResourceManager. Main thread.
class ResIniter {
public:
    enum class ERunMode { ERM_Editor = 0, ERM_Offline = 1, ERM_Network = 2 };
    /// "url" is the content address, without the platform folder.
    using Parameters = base::OrderedMap<std::string, std::string>;
    using Callback = base::Delegate<void()>;

    virtual ~ResIniter() = default;

    /// The initialiser may be dropped once this returns; `cb`, which may be empty, runs when the start-up has ended.
    virtual void init([[maybe_unused]] ERunMode runMode, [[maybe_unused]] const Parameters& param,
                      [[maybe_unused]] Callback cb) {}
};

}  // namespace ovix::resource
