#pragma once

#include <string>

#include "host/device/java_bridge.h"

// A stand-in for the application's own Java side: the player class that holds the current activity, the activity with
// the methods of every channel build, and three small helper classes. Each keeps a little state that tests can set and
// read. Main thread.
namespace host::device {

inline constexpr const char* playerClass = "ovix.app.OvixPlayer";
inline constexpr const char* activityClass = "ovix.app.GameActivity";
inline constexpr const char* streamingFileHelperClass = "ovix.app.StreamingFileHelper";
inline constexpr const char* notchScreenHelperClass = "ovix.app.NotchScreenHelper";
inline constexpr const char* crashWorkaroundHelperClass = "ovix.app.CrashWorkaround";

/// The scene object to which the Java side sends its channel messages.
inline constexpr const char* channelMessageTarget = "Singleton_PlatformMgr";

struct ApplicationJavaSide {
    // The notch-screen helper.
    bool hasNotch = false;
    std::string deviceInfo = "host-phone";
    bool notchFullScreen = false;  ///< Set by its `NotchFullScreen`.
    // The crash workaround: `TryFix` answers false this many times, then true.
    int fixAttemptsBeforeSuccess = 0;
    // The packaged-file helper.
    bool fileHelperInitialised = false;
};

/// Defines the classes in `javaRuntime()` (again, when called again) and returns their state. The packaged-file helper
/// reads below the application's streaming folder; the channel methods of the activity only record their calls.
ApplicationJavaSide& installApplicationJavaSide();
ApplicationJavaSide& applicationJavaSide();

/// What a channel SDK does when it answers: a message with one text to `channelMessageTarget`, delivered on the main
/// thread at the start of the next frame.
void sendChannelMessage(std::string method, std::string text);

}  // namespace host::device
