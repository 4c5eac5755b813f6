#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <mutex>
#include <stop_token>
#include <thread>

#include "base/stream.h"
#include "base/thread.h"
#include "resource/core/task.h"

namespace host {
class HttpClient;
}

namespace ovix::resource {

class IDataChecker;

/// One download. The main thread makes it and reads it; while it runs, the worker writes `bytes`, `tried` and `error`,
/// and the main thread may raise `bytesPerSecond` or add callbacks. `error` is read only after completion.
class JobInfo final : public ITask, public std::enable_shared_from_this<JobInfo> {
public:
    /// Runs on the main thread when the job completes, successfully or with `error` set.
    using Callback = std::function<void(const JobPtr&)>;

    /// An empty `finalPath` stands for a name that was refused: the job fails without an attempt.
    JobInfo(std::string name, std::string checksum, std::string comment, int priority, int size, std::string finalPath);

    bool isRunning() const override { return _isRunning; }
    bool isDone() const override { return _isDone; }
    /// Without a size: 0 until done, then 1.
    float progress() const override;
    int size() const override { return _size; }
    int priority() const override { return _priority; }
    const std::string& name() const override { return _name; }
    const std::string& comment() const override { return _comment; }
    const std::string& path() const override { return _finalPath; }
    const std::string& checksum() const { return _checksum; }

    /// In request order; each is shielded from the others.
    void addCallback(Callback callback) {
        if (callback) callbacks.push_back(std::move(callback));
    }

    std::atomic<int> bytesPerSecond = 131072;
    std::atomic<bool> emergency = false;
    std::string url;          ///< Explicit address; when empty, one is built from the worker's base addresses.
    std::string dataChecker;  ///< "md5", or CRC-16.
    bool useTicks = false;    ///< With an explicit address: add a time stamp.
    int retry = 0;            ///< Attempts allowed; 0 or less for no limit.
    std::atomic<int> tried = 0;
    std::atomic<int> bytes = 0;  ///< Of the file so far: the resumed part and what was received.
    std::string error;           ///< Why a job gave up; empty otherwise.
    std::vector<Callback> callbacks;

private:
    friend class DownloadWorker;

    std::string _finalPath;
    int _size;
    int _priority;
    std::string _name;
    std::string _checksum;
    std::string _comment;
    bool _isRunning = false;
    bool _isDone = false;
};

/// A download thread with a queue of its own: it fetches one job at a time over HTTP, resumes a part file with a range,
/// keeps to the job's rate, verifies the file and moves it into place beside its side file, and retries. Completions
/// are handed to the main thread through JobScheduler. `AddJob` and `Abort` are for the main thread.
class DownloadWorker final : public IDownloadWorker {
public:
    using Callback = std::function<void(const JobPtr&)>;
    /// Sleeps, and answers false when the stop cut it short. Tests pass one that does not wait.
    using Sleeper = std::function<bool(std::chrono::milliseconds, const std::stop_token&)>;

    static constexpr std::string_view BundleContentType = "application/octet-stream";
    static constexpr std::string_view PartExt = ".part";

    /// `urls` end with the platform folder. A `bufferSize` of 0 or less takes 4096. The thread starts at once.
    DownloadWorker(Callback callback, int bufferSize, std::vector<std::string> urls,
                   base::ThreadPriority priority = base::ThreadPriority::Normal, Sleeper sleeper = {});
    ~DownloadWorker() override;

    /// False once aborted: the job then never completes.
    bool AddJob(const JobPtr& job);
    /// Stops the thread and waits for it. Queued jobs and the one in progress never complete; the part file of an
    /// interrupted download stays, for a later resume.
    void Abort() override;

    /// Of the attempt that comes next, for a job that has tried `tried` times.
    std::string GetUrl(const JobInfo& job) const;

private:
    struct Attempt;

    void run(std::stop_token stop);
    JobPtr takeJob(const std::stop_token& stop);
    void ProcessJob(const JobPtr& job, const std::stop_token& stop);
    /// The failure text, or empty when the file is in place. Throws the stop request as StopRequested.
    std::string attempt(JobInfo& job, const std::string& url, IDataChecker& checker, const std::stop_token& stop);
    void download(JobInfo& job, const std::string& url, std::int64_t offset, IDataChecker& checker,
                  const std::stop_token& stop);
    void Complete(const JobPtr& job);
    void closePartFile();

    Callback _callback;
    std::vector<std::string> _urls;
    Sleeper _sleeper;
    base::Bytes _buffer;
    int _timeout = 3000;
    std::atomic<bool> _destroy = false;
    std::mutex _lock;
    std::list<JobPtr> _jobInfos;
    base::AutoResetEvent _event;
    std::unique_ptr<base::FileStream> _fileStream;    ///< The worker thread's alone, until the thread has ended.
    std::unique_ptr<class host::HttpClient> _client;  ///< Made on the thread, and kept for its connection.
    base::ThreadPriority _priority;
    std::jthread _thread;
};

}  // namespace ovix::resource
