#include "resource/resource_sys_initer.h"

#include "resource/bundles/talvor_res_initer.h"
#include "resource/package/pkg_res_initer.h"

namespace GameCommonNs {

std::unique_ptr<ovix::resource::ResIniter> ResourceSysIniter::createResIniter(std::string_view assetSysName) {
    if (assetSysName == "Pkg") return std::make_unique<PkgResIniter>();
    return std::make_unique<ovix::resource::TalvorResIniter>();
}

void ResourceSysIniter::init(std::string_view assetSysName, ERunMode runMode, const Parameters& param, Callback cb) {
    createResIniter(assetSysName)->init(runMode, param, std::move(cb));
}

}  // namespace GameCommonNs
