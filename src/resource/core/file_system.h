#pragma once

#include <memory>
#include <optional>

#include "base/files.h"
#include "base/stream.h"
#include "resource/core/callback_queue.h"

namespace ovix::resource {

class IFileSystem;
using FileSystemPtr = std::shared_ptr<IFileSystem>;

/// A set of files that are read by name, once it has completed. Lives in a shared_ptr. Main thread.
class IFileSystem : public std::enable_shared_from_this<IFileSystem> {
public:
    using Callback = base::Delegate<void(const FileSystemPtr&)>;

    virtual ~IFileSystem() = default;

    /// The `completed` event. Callbacks run once, in order, or at once when it is over. What they throw is not caught.
    virtual void addCompleted(Callback callback) = 0;
    virtual void removeCompleted(const Callback& callback) = 0;

    virtual bool Exists(std::string_view filename) = 0;
    virtual std::unique_ptr<base::Stream> OpenRead(std::string_view filename) = 0;
    virtual std::optional<base::Bytes> ReadAllBytes(std::string_view filename) = 0;
};

class AbstractFileSystem : public IFileSystem {
public:
    void addCompleted(Callback callback) override {
        _callbacks.runOrAdd(_loaded, std::move(callback), shared_from_this());
    }
    void removeCompleted(const Callback& callback) override { _callbacks.remove(callback); }

protected:
    /// A second call does nothing. Not for a constructor.
    void Complete();

    bool _loaded = false;

private:
    CallbackQueue<const FileSystemPtr&> _callbacks;
};

/// The files of a folder; without a root, names are paths. Reading a missing file throws FileNotFoundError.
class OrdinaryFileSystem final : public AbstractFileSystem {
public:
    explicit OrdinaryFileSystem(base::Path rootPath = {}) : _rootPath(std::move(rootPath)) { _loaded = true; }

    bool Exists(std::string_view filename) override;
    std::unique_ptr<base::Stream> OpenRead(std::string_view filename) override;
    std::optional<base::Bytes> ReadAllBytes(std::string_view filename) override;

private:
    base::Path _rootPath;
};

/// Stands for a bundle that cannot serve files. It is complete from the start, and empty.
class FailureFileSystem final : public AbstractFileSystem {
public:
    explicit FailureFileSystem(std::string_view name) : _name(name) { _loaded = true; }

    const std::string& name() const { return _name; }

    bool Exists(std::string_view) override { return false; }
    std::unique_ptr<base::Stream> OpenRead(std::string_view) override { return nullptr; }
    std::optional<base::Bytes> ReadAllBytes(std::string_view) override { return std::nullopt; }

private:
    std::string _name;
};

}  // namespace ovix::resource
