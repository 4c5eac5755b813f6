#pragma once

#include <string>
#include <vector>

#include "support/paths.h"

namespace support {

/// The sample game, as a user ships it: its content packed and signed on a development server on a free loopback port,
/// and the real player on a device of its own, which lives as long as this object. Each run is bounded in time.
class SampleGame {
public:
    SampleGame();
    SampleGame(const SampleGame&) = delete;
    SampleGame& operator=(const SampleGame&) = delete;
    ~SampleGame();

    /// The packer's source folder, filled with the sample's content and modules; change it before `publish`.
    base::Path source() const { return _folder / "source"; }
    /// The content server's folder.
    base::Path content() const { return _folder / "content"; }
    /// The application package.
    base::Path package() const { return _folder / "package"; }
    /// The device's persistent folder.
    base::Path device() const { return _folder / "device"; }
    base::Path privateKey() const { return _folder / "keys/module_key.pem"; }
    /// Where the sample's second script module lies in `source()`.
    base::Path hotfixModule() const { return source() / "Assets/data/code/Hotfix.dll.bytes"; }

    /// Packs `source()` into `content()` as `version`; `sign` adds the signed list of module digests.
    void publish(const std::string& version, bool sign = true);
    /// Writes the signed list of the digests of the modules in `source()` as they are now into `source()`, and the key
    /// into the application package's settings, for a `publish` without signing to ship after they change.
    void signModules();
    /// Starts the development server, on the same port when it ran before, with the given `--fault` switches.
    void serve(const std::vector<std::string>& faults = {});
    void stopServing();
    /// Waits up to `seconds` for the server to stop by itself, as the fault "down" makes it; true when it did.
    bool awaitServerEnd(double seconds);

    struct Run {
        int exitCode = -1;
        std::string log;
    };
    /// Starts the player on the device and waits for it to end; `killAfter`, when positive, kills it with SIGKILL after
    /// so many seconds. `options` go to the player as they are.
    Run play(double timeoutSeconds = 60, double killAfter = 0, const std::string& options = {});
    /// The bundles that the server sent so far, whole or from a range on; `status` 206 counts those from a range on.
    int bundlesServed(int status = 0) const;
    /// The address and query of each request that the version service answered so far, in order.
    std::vector<std::string> versionRequests() const;

private:
    TempFolder _temp;
    base::Path _folder;
    int _port = 0;
    int _server = 0;
    int _runs = 0;
};

}  // namespace support
