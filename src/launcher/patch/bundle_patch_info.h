#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "resource/core/task.h"
#include "resource/manifest/manifest.h"

namespace Game {

/// The downloads of the older bundle path, as the loading bar reads them. Main thread.
class BundlePatchInfo {
public:
    void setTasks(ovix::resource::JobList tasks) { _tasks = std::move(tasks); }
    float getTotalPercent() const { return 1; }
    /// The average of the tasks' progress; 1 for no task, 0 before there is a list.
    float getProgress() const;
    /// Each task's progress times its size, truncated task by task.
    std::int64_t getDownloadedSize() const;
    std::int64_t getTotalSize() const;

private:
    std::optional<ovix::resource::JobList> _tasks;
};

/// Collects the GUI files that the loading screen's package needs, for the older bundle path. Its result is always
/// empty: the collection is only read, as the path has always done.
class UIPackageAnalyse : public std::enable_shared_from_this<UIPackageAnalyse> {
public:
    static constexpr const char* loadingPackage = "Assets/data/ui/loadingUI_gui.bytes";

    /// Collects, then calls back with the bundles that the result adds: none.
    void start(std::function<void(ovix::resource::BundleInfoList)> onDone);
    const std::vector<std::string>& collected() const { return _collected; }

private:
    void next();
    /// Queues a package description once: descriptions may name each other.
    void enqueue(std::string path);

    std::vector<std::string> _queue, _collected;
    std::unordered_set<std::string> _queued;  ///< Every description queued so far, read or not.
    std::function<void(ovix::resource::BundleInfoList)> _onDone;
};

}  // namespace Game
