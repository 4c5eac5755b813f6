/*
 * Runs the host inside a test process, advances its frames on demand and collects its log. The log
 * sink is set before the host starts and removed after it shuts down, so messages from both ends
 * are kept. A mutex guards the log wherever it is written, read or cleared.
 */
#include "support/device.h"

#include <chrono>
#include <thread>

#include "host/app/application_package.h"
#include "host/app/frame_loop.h"
#include "host/types.h"

namespace support {

Device::Device() {
    host::setLogSink([this](const host::LogEntry& entry) {
        const std::lock_guard lock(_mutex);
        _log.emplace_back(entry.severity, entry.text);
    });
    for (const base::Path& folder : {streamingFolder(), builtinFolder(), scratchFolder()})
        std::filesystem::create_directories(folder);
    host::registerTypes();
    host::openApplicationPackage(packageFolder(), dataFolder());
}

Device::~Device() {
    // Shutting down may still log, so the sink goes second; it holds `this` and must not outlive
    // the device.
    host::frameLoop().shutDown();
    host::setLogSink(nullptr);
}

void Device::runFrames(int count, double seconds) {
    for (int frame = 0; frame < count; ++frame) {
        if (eachFrame) eachFrame();
        host::frameLoop().runFrame(seconds);
    }
}

bool Device::runUntil(const std::function<bool()>& done, double secondsPerFrame) {
    using namespace std::chrono;
    // The limit is 30 seconds of real time, whatever time the frames simulate. If `done` already
    // holds, no frame runs.
    const auto deadline = steady_clock::now() + 30s;
    while (!done()) {
        if (steady_clock::now() > deadline) return false;
        runFrames(1, secondsPerFrame);
        // Gives background threads time to work between frames.
        std::this_thread::sleep_for(500us);
    }
    return true;
}

std::vector<std::string> Device::lines(std::optional<host::LogSeverity> severity) const {
    const std::lock_guard lock(_mutex);
    std::vector<std::string> matching;
    // Without a severity every entry matches.
    for (const auto& [own, text] : _log)
        if (!severity || own == severity) matching.push_back(text);
    return matching;
}

void Device::clearLog() {
    const std::lock_guard lock(_mutex);
    _log.clear();
}

}  // namespace support
