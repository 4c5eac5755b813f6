#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What the facade and its listeners know of downloads. resource/download/ has the classes behind these.
namespace ovix::resource {

/// The read-only view of one download.
class ITask {
public:
    virtual ~ITask() = default;

    virtual bool isRunning() const = 0;
    virtual bool isDone() const = 0;
    /// From 0 to 1.
    virtual float progress() const = 0;
    virtual int size() const = 0;
    virtual int priority() const = 0;
    virtual const std::string& name() const = 0;
    virtual const std::string& comment() const = 0;
    /// Of the finished file.
    virtual const std::string& path() const = 0;
};

/// One download; an ITask.
class JobInfo;
using JobPtr = std::shared_ptr<JobInfo>;
using JobList = std::vector<JobPtr>;

/// A download thread, as the facade's registry holds it.
class IDownloadWorker {
public:
    virtual ~IDownloadWorker() = default;

    /// Returns once the thread has ended. Its jobs never complete.
    virtual void Abort() = 0;
};

/// Where the hot-update code reports the errors of downloads.
class ILogger {
public:
    virtual ~ILogger() = default;

    virtual void OnWorkerError(IDownloadWorker& worker, const std::exception& exception) = 0;
    virtual void OnTaskError(const ITask& task, std::string_view error) = 0;
    virtual void OnTaskError(const ITask& task, const std::exception& exception) = 0;
};

/// Writes error lines to the engine log.
class DefaultLogger final : public ILogger {
public:
    void OnWorkerError(IDownloadWorker& worker, const std::exception& exception) override;
    void OnTaskError(const ITask& task, std::string_view error) override;
    void OnTaskError(const ITask& task, const std::exception& exception) override;
};

}  // namespace ovix::resource
