/*
 * Runs a thread that takes jobs from a locked queue and downloads each into a part file, which
 * becomes the final file only after its length and checksum hold. `run` takes a job, `ProcessJob`
 * repeats `attempt` until it succeeds or the retries are used up, and `attempt` calls `download`
 * for the bytes still needed. Ordinary failures travel as text and lead to a retry, while a stop
 * travels as `StopRequested` and leaves the part file for a later resume. Results and error
 * reports go to the main thread through `JobScheduler`, so callbacks do not run on the worker.
 */
#include "resource/download/download_worker.h"

#include <algorithm>

#include "base/files.h"
#include "common/core/loger.h"
#include "host/app/clock.h"
#include "host/web/http_client.h"
#include "resource/core/content_address.h"
#include "resource/core/job_scheduler.h"
#include "resource/core/resource_manager.h"
#include "resource/manifest/data_checker.h"
#include "resource/manifest/manifest_files.h"

namespace ovix::resource {
namespace {

using namespace std::chrono_literals;

/// Unwinds a job when the worker is aborted; nothing completes, and the part file stays.
struct StopRequested {};

constexpr int defaultBufferSize = 4096;

std::string ticks() { return std::to_string(host::clock().localTicks()); }

}  // namespace

JobInfo::JobInfo(std::string name, std::string checksum, std::string comment, int priority, int size,
                 std::string finalPath)
    : _finalPath(std::move(finalPath)),
      _size(size),
      _priority(priority),
      _name(std::move(name)),
      _checksum(std::move(checksum)),
      _comment(std::move(comment)) {}

// With 250 of 1000 bytes this gives 0.25. The clamp holds the result within 0 and 1 even when more
// bytes arrive than the size announced.
float JobInfo::progress() const {
    if (_size <= 0) return _isDone ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(bytes.load()) / static_cast<float>(_size), 0.0f, 1.0f);
}

DownloadWorker::DownloadWorker(Callback callback, int bufferSize, std::vector<std::string> urls,
                               base::ThreadPriority priority, Sleeper sleeper)
    : _callback(std::move(callback)),
      _urls(std::move(urls)),
      _sleeper(sleeper ? std::move(sleeper) : Sleeper(&base::sleepFor)),
      _buffer(static_cast<std::size_t>(bufferSize > 0 ? bufferSize : defaultBufferSize)),
      _priority(priority) {
    ResourceManager::AddWorker(*this);
    // Started last, because `run` uses the other members at once.
    _thread = std::jthread([this](std::stop_token stop) { run(std::move(stop)); });
}

DownloadWorker::~DownloadWorker() { Abort(); }

bool DownloadWorker::AddJob(const JobPtr& job) {
    base::deref(job, "job")._isRunning = true;
    {
        const std::scoped_lock locked(_lock);
        if (_destroy) return false;
        _jobInfos.push_back(job);
    }
    _event.set();
    return true;
}

// Raises `_destroy` before emptying the queue: a concurrent `AddJob` either gets its job in before
// the swap, which drops it, or sees the flag and refuses. The stop request and the event then wake
// a thread that sleeps or waits for work.
void DownloadWorker::Abort() {
    ResourceManager::RemoveWorker(*this);
    _destroy = true;
    // Declared outside the locked block, so the dropped jobs are released after the lock is.
    std::list<JobPtr> dropped;
    {
        const std::scoped_lock locked(_lock);
        dropped.swap(_jobInfos);
    }
    _thread.request_stop();
    _event.set();
    // A thread cannot join itself, so a call from the worker skips the join. The part file is then
    // left to the worker, which still owns the stream.
    if (_thread.joinable() && _thread.get_id() != std::this_thread::get_id()) _thread.join();
    if (!_thread.joinable()) closePartFile();
}

std::string DownloadWorker::GetUrl(const JobInfo& job) const {
    const int tried = job.tried;
    if (job.url.empty()) {
        if (_urls.empty()) return {};
        // Each retry moves on to the next base address and wraps around: with three addresses,
        // `tried` 4 picks index 1.
        const std::string& base = _urls.at(static_cast<std::size_t>(tried) % _urls.size());
        // Without a checksum a time stamp takes its place, so the query still differs from one
        // request to the next.
        std::string address =
            joinUrl(base, job._name) + "?checksum=" + (job._checksum.empty() ? ticks() : job._checksum);
        if (tried > 0) address += "&retry=" + ticks();
        return address;
    }
    // Each addition looks for a "?" afresh, since the one before may have brought it: "a/b" with
    // `useTicks` on a second attempt becomes "a/b?ticks=T&retry=T".
    std::string address = job.url;
    if (job.useTicks) address += (base::contains(address, "?") ? "&ticks=" : "?ticks=") + ticks();
    if (tried > 0) address += (base::contains(address, "?") ? "&retry=" : "?retry=") + ticks();
    return address;
}

void DownloadWorker::run(std::stop_token stop) {
    base::configureThisThread("DownloadWorker", _priority);
    while (!_destroy) {
        try {
            const JobPtr job = takeJob(stop);
            if (_destroy) break;
            if (job) ProcessJob(job, stop);
        } catch (const StopRequested&) {
            break;
        } catch (const std::exception& error) {
            Loger::Error("fatal error: {0}", error.what());
        }
        closePartFile();
    }
    closePartFile();
    // The client was made on this thread and is released on it too.
    _client.reset();
}

// Returns null when woken with an empty queue, as in an abort; `run` then tests `_destroy` and
// goes round again.
JobPtr DownloadWorker::takeJob(const std::stop_token& stop) {
    bool empty = false;
    {
        const std::scoped_lock locked(_lock);
        empty = _jobInfos.empty();
    }
    // Waits only on an empty queue, because one signal can stand for several added jobs. A job
    // added between the check and the wait leaves the event set, so the wait returns at once.
    if (empty) _event.wait(stop);
    const std::scoped_lock locked(_lock);
    if (_jobInfos.empty()) return nullptr;
    JobPtr job = std::move(_jobInfos.front());
    _jobInfos.pop_front();
    return job;
}

void DownloadWorker::ProcessJob(const JobPtr& job, const std::stop_token& stop) {
    Loger::Info("processing job: {0} ({1})", job->_name, job->_comment);
    if (job->_finalPath.empty() || (job->url.empty() && _urls.empty())) {
        job->error = job->_finalPath.empty() ? "refused file name: " + job->_name : "no address for " + job->_name;
        Loger::Error("{0}", job->error);
        Complete(job);
        return;
    }
    closePartFile();
    // Any value other than "md5" selects CRC-16. One checker serves all attempts of the job, and
    // `attempt` resets it.
    const std::unique_ptr<IDataChecker> checker = job->dataChecker == "md5"
                                                      ? std::unique_ptr<IDataChecker>(std::make_unique<MD5Hash>())
                                                      : std::make_unique<Crc16>();
    const std::string partPath = job->_finalPath + std::string(PartExt);
    while (true) {
        // Leaves without `Complete`, as an aborted job must not reach its callback.
        if (stop.stop_requested() || _destroy) return;
        const std::string url = GetUrl(*job);
        std::string failure;
        try {
            failure = attempt(*job, url, *checker, stop);
            if (failure.empty()) {
                Complete(job);
                return;
            }
        } catch (const StopRequested&) {
            throw;
        } catch (const std::exception& error) {
            // Counted and paused like any failed attempt: an error that repeats must not spin the thread.
            Loger::Error("[retry] exception download failed: {0}", url);
            failure = error.what();
        }
        closePartFile();
        // After a failed attempt the next one starts from the first byte, so damaged data is not
        // resumed. A stop does not come through here, and its part file stays.
        base::removeQuietly(partPath);
        const int tried = ++job->tried;
        // With `retry` 3 the third failure brings `tried` to 3 and ends the job with its error.
        // With 0 the attempts go on until one succeeds or the worker stops.
        if (job->retry > 0 && tried >= job->retry) {
            job->error = failure.empty() ? "unknown error" : failure;
            Complete(job);
            return;
        }
        // Reached only when another attempt is to follow; the last failure is reported through
        // `job->error` instead. The job and text are captured by value, since this runs later on
        // another thread.
        JobScheduler::DispatchMain([job, failure] {
            if (const auto listener = ResourceManager::GetListener()) {
                try {
                    listener->OnTaskError(*job, failure);
                } catch (...) {
                    // A listener's trouble is its own.
                }
            }
        });
        if (!_sleeper(1000ms, stop)) return;
        Loger::Error("[retry] download failed: {0}\n{1}", url, failure);
    }
}

std::string DownloadWorker::attempt(JobInfo& job, const std::string& url, IDataChecker& checker,
                                    const std::stop_token& stop) {
    const std::string partPath = job._finalPath + std::string(PartExt);
    int sizeToRecord = job._size;
    std::string checksumToRecord = job._checksum;
    checker.Reset();

    std::int64_t offset = 0;
    try {
        if (base::isFile(partPath)) {
            _fileStream = std::make_unique<base::FileStream>(partPath, base::FileMode::Append);
            offset = _fileStream->length();
            // A part file longer than the expected size cannot be a beginning of it and is
            // emptied. Without a size, any bytes already there exceed 0, so such a job always
            // starts over.
            if (offset > job._size) {
                _fileStream->setLength(0);
                _fileStream->seek(0);
                offset = 0;
            } else if (offset > 0) {
                // The checksum has to cover the resumed bytes as well: with 400 of 1000 on disk,
                // those 400 are hashed first, then the position returns to the end for appending.
                _fileStream->seek(0);
                checker.Update(*_fileStream);
                _fileStream->seek(0, base::SeekOrigin::End);
            }
        } else {
            base::createParentFolders(partPath);
            _fileStream = std::make_unique<base::FileStream>(partPath, base::FileMode::Create);
        }
    } catch (const std::exception& error) {
        Loger::Error("file exception: {0}\n{1}", job._finalPath, error.what());
        return base::format("file exception: {0}", error.what());
    }
    job.bytes = static_cast<int>(offset);

    // A part file that already has its full size skips the network and goes straight to
    // verification.
    if (job._size <= 0 || offset < job._size) {
        try {
            download(job, url, offset, checker, stop);
        } catch (const StopRequested&) {
            throw;
        } catch (const std::exception& error) {
            // An abort can surface as a network error. Turning it into a stop keeps `ProcessJob`
            // from deleting the part file.
            if (stop.stop_requested() || _destroy) throw StopRequested{};
            Loger::Error("network exception: {0}\n{1}", url, error.what());
            return base::format("network exception: {0}", error.what());
        }
    }
    // `download` may also return normally when `_destroy` cuts it short, and that must not count
    // as a wrong file size.
    if (stop.stop_requested() || _destroy) throw StopRequested{};

    const std::int64_t fileLength = _fileStream->length();
    if (fileLength != job._size) {
        if (job._size > 0) {
            std::string text =
                base::format("filesize exception: {0} {1} != {2} {3}", job._name, fileLength, job._size, url);
            Loger::Error("{0}", text);
            return text;
        }
        // Without an expected size the actual length is recorded, provided it fits the `int` that
        // the metadata takes.
        if (!std::in_range<int>(fileLength)) return base::format("filesize exception: {0} is too large", job._name);
        sizeToRecord = static_cast<int>(fileLength);
    }
    // If the updates during the download produced no checksum, the whole file is hashed from its
    // start.
    if (checker.hex().empty()) {
        _fileStream->seek(0);
        checker.ComputeHashFull(*_fileStream);
    }
    const std::string hex = checker.hex();
    if (hex != job._checksum) {
        if (!job._checksum.empty()) {
            std::string text = base::format("corrupted file: {0} {1} != {2} {3}", job._name, hex, job._checksum, url);
            Loger::Error("{0}", text);
            return text;
        }
        checksumToRecord = hex;
    }
    // Closed before the move, since some platforms refuse to rename an open file.
    closePartFile();
    try {
        // The old side file goes first: a kill before the new one is written must leave the file unvouched for.
        base::Path sideFile = job._finalPath;
        sideFile += std::string(Metadata::Ext);
        std::filesystem::remove(sideFile);
        std::filesystem::remove(job._finalPath);
        std::filesystem::rename(partPath, job._finalPath);
        Helpers::WriteMetadata(job._finalPath, checksumToRecord, sizeToRecord);
    } catch (const std::exception& error) {
        std::string text = base::format("write exception: {0}\n{1}", job._name, error.what());
        Loger::Error("{0}", text);
        return text;
    }
    return {};
}

void DownloadWorker::download(JobInfo& job, const std::string& url, std::int64_t offset, IDataChecker& checker,
                              const std::stop_token& stop) {
    if (!_client) _client = std::make_unique<host::HttpClient>();
    host::HttpOptions options{.rangeStart = offset, .stop = stop};
    if (_timeout > 0) options.timeout = std::chrono::milliseconds(_timeout);
    _client->get(url, options);
    const std::optional<std::int64_t> length = _client->contentLength();
    if (!length) {
        // With a size the length check tells a short file; without one nothing else could.
        if (job._size <= 0) throw host::HttpError("the reply has no content length");
        return;
    }
    std::int64_t received = 0;
    std::int64_t counter = 0;
    auto sliceStart = std::chrono::steady_clock::now();
    while (received < *length) {
        // A slice is a tenth of a second's allowance: 131072 bytes a second give 13107. The rate
        // is read again on every pass, so a change takes effect during the download. The minimum
        // of 1 keeps the read from being empty and the division below from being by zero.
        const int slice = std::max(1, job.bytesPerSecond.load() / 10);
        const auto want = std::min(static_cast<std::size_t>(slice), _buffer.size());
        const std::size_t count = _client->read(std::span(_buffer).first(want));
        if (count == 0 || _destroy) break;
        counter += static_cast<std::int64_t>(count);
        if (counter >= slice) {
            const auto elapsed =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sliceStart).count();
            // The time these bytes should have taken, less the time they did. Four reads of 4096
            // make 16384 bytes, due in 125 ms at a slice of 13107; if 40 ms have passed, the
            // thread sleeps 85.
            const int wait = static_cast<int>(static_cast<double>(counter) * 100.0 / slice - elapsed);
            if (wait > 0 && !_sleeper(std::chrono::milliseconds(wait), stop)) throw StopRequested{};
            sliceStart = std::chrono::steady_clock::now();
            counter -= slice;
        }
        const base::ByteSpan piece = std::span(_buffer).first(count);
        _fileStream->write(piece);
        // Hashing each piece as it is written spares a second pass over the file.
        checker.Update(piece);
        received += static_cast<std::int64_t>(count);
        job.bytes = static_cast<int>(offset + received);
    }
    if (received < *length && job._size <= 0 && !_destroy)
        throw host::HttpError("the reply ended before its content length");
}

// The finished flags are set on the main thread, right before the callback, so they need no lock.
// The callback is copied into the task, which may run after the worker is gone.
void DownloadWorker::Complete(const JobPtr& job) {
    if (!_callback) return;
    JobScheduler::DispatchMain([callback = _callback, job] {
        job->_isDone = true;
        job->_isRunning = false;
        Loger::Info("down load finished:{0}", job->_name);
        callback(job);
    });
}

// Does nothing without an open stream, so every exit path may call it. The stream is let go even
// when closing it throws.
void DownloadWorker::closePartFile() {
    if (!_fileStream) return;
    try {
        _fileStream->close();
    } catch (...) {
        // The next attempt opens the part file afresh.
    }
    _fileStream.reset();
}

}  // namespace ovix::resource
