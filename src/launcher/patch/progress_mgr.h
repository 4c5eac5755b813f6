#pragma once

#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "common/core/singleton.h"

namespace Game {

struct ProgressInfo {
    float _totalPercent = 1;  ///< The entry's weight in the bar.
    int _nTotalCount = 0;
    int _nCurrentCount = 0;
};

/// The weighted entries that move the loading bar once the download is done; the hot-update code fills most of them.
/// Main thread.
class ProgressMgr : public ovix::common::Singleton<ProgressMgr> {
public:
    void init() {}
    /// Creates the entry, or replaces it, with this weight.
    void addProgressInfo(const std::string& name, float totalPercent);
    // These three ignore a name without an entry.
    void setProgressInfo(std::string_view name, int totalCount);
    void setProgress(std::string_view name, int nProgress);
    void addProgress(std::string_view name, int nProgress);
    /// The weight, or 0.
    float getTotalPercent(std::string_view name) const;
    /// Of the entries with a total count, the share of each times its weight, summed in the order of the entries.
    float getPercent() const;

private:
    base::OrderedMap<std::string, ProgressInfo> _mapProInfo;
};

}  // namespace Game
