#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "host/app/log.h"
#include "support/paths.h"

namespace support {

/// A running host on a temporary device: an empty application package, empty storage, a frame loop that the caller
/// steps, and the log. It shuts the host down when it goes. One per process.
class Device {
public:
    static constexpr double frameSeconds = 1.0 / 60;

    Device();
    virtual ~Device();

    base::Path packageFolder() const { return _root / "package"; }
    base::Path streamingFolder() const { return packageFolder() / "streaming"; }
    base::Path builtinFolder() const { return packageFolder() / "builtin"; }
    base::Path dataFolder() const { return _root / "data"; }
    /// For whatever else a test writes.
    base::Path scratchFolder() const { return _root / "scratch"; }

    void runFrames(int count = 1, double seconds = frameSeconds);
    /// For work on other threads: runs frames until `done`, and answers false after half a minute of real time.
    [[nodiscard]] bool runUntil(const std::function<bool()>& done, double secondsPerFrame = frameSeconds);

    /// The lines logged so far, by any thread.
    std::vector<std::string> infos() const { return lines(host::LogSeverity::Info); }
    std::vector<std::string> warnings() const { return lines(host::LogSeverity::Warning); }
    std::vector<std::string> errors() const { return lines(host::LogSeverity::Error); }
    std::vector<std::string> logLines() const { return lines({}); }
    void clearLog();

protected:
    /// Runs before each frame, in the place of the game code that drives the client's `update` operations.
    std::function<void()> eachFrame;

private:
    std::vector<std::string> lines(std::optional<host::LogSeverity> severity) const;

    TempFolder _root;
    mutable std::mutex _mutex;
    std::vector<std::pair<host::LogSeverity, std::string>> _log;
};

}  // namespace support
