#pragma once

#include <memory>
#include <string_view>

#include "resource/core/res_initer.h"

namespace GameCommonNs {

/// Chooses and starts the back end of the resource system, once, at start-up. Main thread.
class ResourceSysIniter {
public:
    using ERunMode = ovix::resource::ResIniter::ERunMode;
    using Parameters = ovix::resource::ResIniter::Parameters;
    using Callback = ovix::resource::ResIniter::Callback;

    /// "Pkg", exactly, gives the package back end's initialiser, and any other name the bundle back end's.
    static std::unique_ptr<ovix::resource::ResIniter> createResIniter(std::string_view assetSysName);
    /// `param` carries "url", the content address without the platform folder. `cb` runs once the start-up has ended.
    static void init(std::string_view assetSysName, ERunMode runMode, const Parameters& param, Callback cb);
};

}  // namespace GameCommonNs
