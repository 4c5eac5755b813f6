#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "host/device/java_bridge.h"
#include "host/scene/behaviour.h"

// Small ties to the application's Java side. Main thread.
namespace Platform {

/// Reads files packed in the application's streaming folder, for the hot-update code.
class StreamingAssetReader {
public:
    /// Nothing when the helper says that the file is not there; other failures are thrown.
    static std::optional<base::Bytes> readBytes(const std::string& filePath);

private:
    /// Made on first use and kept. When its set-up throws, the reference stays and the set-up is not tried again.
    static host::device::JavaClass& helper();
};

/// Lets a screen with a notch use the notch area. It acts once, at creation; a scene carries it.
class TryNotchScreenFit : public host::Behaviour {
public:
    static void describe(base::TypeBuilder<TryNotchScreenFit>& type);

protected:
    void onCreate() override;
};

/// Applies a workaround of the Java side for a crash of the engine, trying once a second until it holds. A scene
/// carries it.
class TryToFixSomeEngineBug : public host::Behaviour {
public:
    /// False, after an error line, when the helper failed or is missing.
    static bool FixAndroidOCrash();

    static void describe(base::TypeBuilder<TryToFixSomeEngineBug>& type);

protected:
    void onFirstFrame() override;

private:
    static host::Routine tryFix();
};

}  // namespace Platform
