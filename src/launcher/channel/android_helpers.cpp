/*
 * Calls static methods of Java helper classes for three separate jobs: reading packed files,
 * fitting the screen to a notch, and applying a crash workaround. The file reader keeps its class
 * reference for later calls and lets failures through to its caller. The two scene behaviours
 * catch standard exceptions and log them, so that a missing helper does not stop the scene.
 */
#include "launcher/channel/android_helpers.h"

#include "base/immortal.h"
#include "base/type_builder.h"
#include "common/core/loger.h"
#include "host/device/application_java.h"
#include "launcher/channel/channel_editions.h"

namespace Platform {
namespace {

using host::device::JavaClass;

std::string fullText(const std::exception& error) { return base::errorTypeName(error) + ": " + error.what(); }

}  // namespace

JavaClass& StreamingAssetReader::helper() {
    static base::Immortal<std::optional<JavaClass>> held;
    // If `emplace` itself throws, the optional stays empty and the next call looks the class up
    // again.
    if (!*held) {
        held->emplace(host::device::streamingFileHelperClass);
        // The reference is kept before the set-up, which may throw.
        JavaClass player(host::device::playerClass);
        const auto activity = player.getStatic<std::shared_ptr<host::device::JavaObject>>("currentActivity");
        (*held)->callStatic("init", activity);
        player.release();
    }
    // The first star reaches the optional, the second the class in it.
    return **held;
}

std::optional<base::Bytes> StreamingAssetReader::readBytes(const std::string& filePath) {
    JavaClass& reader = helper();
    // Asking first keeps an absent file, which is an ordinary answer, apart from a read that
    // fails, which throws.
    if (!reader.callStatic<bool>("isFileExists", filePath)) return std::nullopt;
    return reader.callStatic<base::Bytes>("getBytes", filePath);
}

void TryNotchScreenFit::onCreate() {
    // One block covers all the calls, so the first that fails skips the rest, and the scene goes
    // on without the notch area.
    try {
        const auto activity = currentActivity();
        const JavaClass helper(host::device::notchScreenHelperClass);
        const bool isNotch = helper.callStatic<bool>("hasNotchInScreen", activity);
        const auto deviceInfo = helper.callStatic<std::string>("getDeviceInfo");
        Loger::Log(base::format("isNotch： {0}", isNotch));
        Loger::Log("deviceInfo： " + deviceInfo);
        // Comes after the log lines, so the device's answers are on record even when this call
        // throws.
        if (isNotch) helper.callStatic("NotchFullScreen");
    } catch (const std::exception& error) {
        Loger::LogError(std::string("TryNotchScreen Error ! ") + error.what());
    }
}

void TryNotchScreenFit::describe(base::TypeBuilder<TryNotchScreenFit>& type) {
    type.named("Platform.TryNotchScreenFit");
    type.extends<host::Behaviour>();
}

// False covers both a helper that answered no and one that threw. `tryFix` treats the two alike
// and tries again.
bool TryToFixSomeEngineBug::FixAndroidOCrash() {
    try {
        JavaClass helper(host::device::crashWorkaroundHelperClass);
        const bool fixed = helper.callStatic<bool>("TryFix", true);
        helper.release();
        return fixed;
    } catch (const std::exception& error) {
        Loger::LogError("FixAndroidOCrash Error ! " + fullText(error));
        return false;
    }
}

void TryToFixSomeEngineBug::onFirstFrame() { startRoutine(tryFix()); }

// Runs as a coroutine on the host's frames. With the answers false, false and true it makes three
// attempts and ends about two seconds after the first.
host::Routine TryToFixSomeEngineBug::tryFix() {
    while (true) {
        bool fixed = false;
        try {
            fixed = FixAndroidOCrash();
            if (fixed) Loger::Log("FixAndroidOCrash Suceecss");
        } catch (const std::exception& error) {
            Loger::LogError("FixAndroidOCrash Error ! " + fullText(error));
            co_return;
        }
        // Tested before the wait, so a success ends the routine at once.
        if (fixed) co_return;
        // Hands control back to the host; without it the loop would hold the main thread. It
        // stands outside the handler because C++ allows no `co_yield` within one.
        co_yield host::waitSeconds(1);
    }
}

void TryToFixSomeEngineBug::describe(base::TypeBuilder<TryToFixSomeEngineBug>& type) {
    type.named("Platform.TryToFixSomeEngineBug");
    type.extends<host::Behaviour>();
}

}  // namespace Platform
