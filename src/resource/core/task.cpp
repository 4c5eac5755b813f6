#include "resource/core/task.h"

#include "common/core/loger.h"

namespace ovix::resource {

// An exception carries no stack trace, so its class stands on the second line.

void DefaultLogger::OnWorkerError(IDownloadWorker&, const std::exception& exception) {
    Loger::Error("[Worker] {0}\n{1}", exception.what(), base::errorTypeName(exception));
}

void DefaultLogger::OnTaskError(const ITask& task, std::string_view error) {
    Loger::Error("{0}: {1}", task.name(), error);
}

void DefaultLogger::OnTaskError(const ITask& task, const std::exception& exception) {
    Loger::Error("{0}: {1}\n{2}", task.name(), exception.what(), base::errorTypeName(exception));
}

}  // namespace ovix::resource
