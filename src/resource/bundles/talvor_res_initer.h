#pragma once

#include "resource/core/res_initer.h"

namespace ovix::resource {

/// Starts the bundle back end: the content address with the platform folder, the folder "bundles" of the persistent
/// data, and the resource password of the setting "resourcePassword". Offline mode takes the manifest from the
/// application package. Main thread.
class TalvorResIniter final : public ResIniter {
public:
    static constexpr std::string_view passwordSetting = "resourcePassword";

    /// `cb` runs once the provider has its manifest and the embedded bundles are copied.
    void init(ERunMode runMode, const Parameters& param, Callback cb) override;

    /// Lower case, with "/" for "\".
    static std::string normalizePath(std::string_view path);
};

}  // namespace ovix::resource
