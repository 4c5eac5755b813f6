/*
 * Keeps a loading bar as named, weighted entries: an entry is added with its weight, then given a
 * total count, then moved by setting or adding to its current count. Updates for unknown names are
 * dropped, so the entry must be added first.
 */
#include "launcher/patch/progress_mgr.h"

namespace Game {

void ProgressMgr::addProgressInfo(const std::string& name, float totalPercent) {
    _mapProInfo[name] = ProgressInfo{._totalPercent = totalPercent};
}

void ProgressMgr::setProgressInfo(std::string_view name, int totalCount) {
    if (ProgressInfo* info = _mapProInfo.find(name)) info->_nTotalCount = totalCount;
}

void ProgressMgr::setProgress(std::string_view name, int nProgress) {
    if (ProgressInfo* info = _mapProInfo.find(name)) info->_nCurrentCount = nProgress;
}

void ProgressMgr::addProgress(std::string_view name, int nProgress) {
    if (ProgressInfo* info = _mapProInfo.find(name)) info->_nCurrentCount += nProgress;
}

float ProgressMgr::getTotalPercent(std::string_view name) const {
    const ProgressInfo* info = _mapProInfo.find(name);
    return info ? info->_totalPercent : 0;
}

float ProgressMgr::getPercent() const {
    float percent = 0;
    // Weights 0.25 and 0.75 at 2 of 4 and 1 of 3 give 0.125 + 0.25 = 0.375. Nothing clamps the
    // sum.
    for (const auto& [name, info] : _mapProInfo)
        if (info._nTotalCount > 0)
            percent +=
                static_cast<float>(info._nCurrentCount) / static_cast<float>(info._nTotalCount) * info._totalPercent;
    return percent;
}

}  // namespace Game
