#include "resource/resource_sys_initer.h"

#include "base/error.h"
#include "resource/package/pkg_res_initer.h"

namespace GameCommonNs {

std::unique_ptr<ovix::resource::ResIniter> ResourceSysIniter::createResIniter(std::string_view assetSysName) {
    if (assetSysName == "Pkg") return std::make_unique<PkgResIniter>();
    // The bundle back end's initialiser joins here once that back end is in this library.
    throw base::NotSupportedError("The bundle back end is not part of this build");
}

void ResourceSysIniter::init(std::string_view assetSysName, ERunMode runMode, const Parameters& param, Callback cb) {
    createResIniter(assetSysName)->init(runMode, param, std::move(cb));
}

}  // namespace GameCommonNs
