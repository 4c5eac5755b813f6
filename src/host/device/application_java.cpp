/*
 * Fills the Java runtime with callables that stand for the application's classes and share one
 * `ApplicationJavaSide`. The lambdas hold that state by reference, so a value a test sets after
 * installation is seen by the next Java call, and what a call changes can be read back at once.
 * File requests pass through `text` and then `streamingFile`, which turn a bad argument or path
 * into a `JavaError`. Messages in the other direction go through `sendChannelMessage`.
 */
#include "host/device/application_java.h"

#include "base/files.h"
#include "base/immortal.h"
#include "host/app/application.h"
#include "host/scene/scene_object.h"

namespace host::device {
namespace {

/// The methods that the channel builds give their activity; none has a result.
constexpr const char* channelMethods[] = {
    "initSDK",   "Login",    "login", "loginOut",       "CenterInfo",           "AnchorDraw",     "CreateRole",
    "pushLevel", "realName", "Init",  "savePlayerInfo", "getCertificationInfo", "reportRoleInfo", "getRealNameInfo"};

// The reference points into `arguments`, so it is valid only as long as they are. An index past
// the end and a value of another type give the same error.
const std::string& text(std::span<const JavaValue> arguments, std::size_t index) {
    if (index >= arguments.size() || !std::holds_alternative<std::string>(arguments[index]))
        throw JavaError("java.lang.IllegalArgumentException: a String was expected");
    return std::get<std::string>(arguments[index]);
}

/// A path inside the streaming folder, which may not climb out of it.
base::Path streamingFile(const std::string& path) {
    if (std::optional<base::Path> inside = base::tryJoinInside(application().streamingPath, path)) return *inside;
    throw JavaError("java.io.FileNotFoundException: " + path);
}

}  // namespace

ApplicationJavaSide& applicationJavaSide() {
    static base::Immortal<ApplicationJavaSide> side;
    return *side;
}

ApplicationJavaSide& installApplicationJavaSide() {
    JavaRuntime& java = javaRuntime();
    ApplicationJavaSide& side = applicationJavaSide();

    for (const char* method : channelMethods)
        java.defineMethod(activityClass, method, [](auto) { return JavaValue(); });
    // The loop above must run first: defining a method is what creates the activity class, and
    // `newObject` throws for an unknown one. Installing again puts a new activity with a new id in
    // the field, but leaves the shared state as it was.
    java.setStaticField(playerClass, currentActivityField, java.newObject(activityClass));

    java.defineStatic(streamingFileHelperClass, StreamingFileHelper::init, [&side](auto) {
        side.fileHelperInitialised = true;
        return JavaValue();
    });
    // A file that is not there gives false, while a path that leaves the streaming folder throws.
    java.defineStatic(streamingFileHelperClass, StreamingFileHelper::isFileExists,
                      [](std::span<const JavaValue> arguments) {
                          return JavaValue(base::isFile(streamingFile(text(arguments, 0))));
                      });
    java.defineStatic(streamingFileHelperClass, StreamingFileHelper::getBytes,
                      [](std::span<const JavaValue> arguments) {
                          return JavaValue(base::readFile(streamingFile(text(arguments, 0))));
                      });

    java.defineStatic(notchScreenHelperClass, NotchScreenHelper::hasNotchInScreen,
                      [&side](auto) { return JavaValue(side.hasNotch); });
    java.defineStatic(notchScreenHelperClass, NotchScreenHelper::getDeviceInfo,
                      [&side](auto) { return JavaValue(side.deviceInfo); });
    java.defineStatic(notchScreenHelperClass, NotchScreenHelper::NotchFullScreen, [&side](auto) {
        side.notchFullScreen = true;
        return JavaValue();
    });

    // The counter is used up by the calls: set to 2, it gives false, false, then true from there
    // on, until a test sets it again.
    java.defineStatic(crashWorkaroundHelperClass, CrashWorkaround::TryFix, [&side](auto) {
        if (side.fixAttemptsBeforeSuccess <= 0) return JavaValue(true);
        --side.fixAttemptsBeforeSuccess;
        return JavaValue(false);
    });
    return side;
}

void sendChannelMessage(std::string method, std::string text) {
    sendMessage(channelMessageTarget, std::move(method), std::move(text));
}

}  // namespace host::device
