#include "launcher/channel/android_helpers.h"

#include "base/immortal.h"
#include "base/type_builder.h"
#include "common/core/loger.h"
#include "host/device/application_java.h"
#include "launcher/channel/channel_editions.h"

namespace Platform {
namespace {

using host::device::CrashWorkaround;
using host::device::JavaClass;
using host::device::NotchScreenHelper;
using host::device::StreamingFileHelper;

std::string fullText(const std::exception& error) { return base::errorTypeName(error) + ": " + error.what(); }

}  // namespace

JavaClass& StreamingAssetReader::helper() {
    static base::Immortal<std::optional<JavaClass>> held;
    if (!*held) {
        held->emplace(host::device::streamingFileHelperClass);
        // The reference is kept before the set-up, which may throw.
        (*held)->callStatic(StreamingFileHelper::init, currentActivity());
    }
    return **held;
}

std::optional<base::Bytes> StreamingAssetReader::readBytes(const std::string& filePath) {
    JavaClass& reader = helper();
    if (!reader.callStatic<bool>(StreamingFileHelper::isFileExists, filePath)) return std::nullopt;
    return reader.callStatic<base::Bytes>(StreamingFileHelper::getBytes, filePath);
}

void TryNotchScreenFit::onCreate() {
    try {
        const auto activity = currentActivity();
        const JavaClass helper(host::device::notchScreenHelperClass);
        const bool isNotch = helper.callStatic<bool>(NotchScreenHelper::hasNotchInScreen, activity);
        const auto deviceInfo = helper.callStatic<std::string>(NotchScreenHelper::getDeviceInfo);
        Loger::Log(base::format("isNotch： {0}", isNotch));
        Loger::Log("deviceInfo： " + deviceInfo);
        if (isNotch) helper.callStatic(NotchScreenHelper::NotchFullScreen);
    } catch (const std::exception& error) {
        Loger::LogError(std::string("TryNotchScreen Error ! ") + error.what());
    }
}

void TryNotchScreenFit::describe(base::TypeBuilder<TryNotchScreenFit>& type) {
    type.named("Platform.TryNotchScreenFit");
    type.extends<host::Behaviour>();
}

bool TryToFixSomeEngineBug::FixAndroidOCrash() {
    try {
        JavaClass helper(host::device::crashWorkaroundHelperClass);
        const bool fixed = helper.callStatic<bool>(CrashWorkaround::TryFix, true);
        helper.release();
        return fixed;
    } catch (const std::exception& error) {
        Loger::LogError("FixAndroidOCrash Error ! " + fullText(error));
        return false;
    }
}

void TryToFixSomeEngineBug::onFirstFrame() { startRoutine(tryFix()); }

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
        if (fixed) co_return;
        co_yield host::waitSeconds(1);
    }
}

void TryToFixSomeEngineBug::describe(base::TypeBuilder<TryToFixSomeEngineBug>& type) {
    type.named("Platform.TryToFixSomeEngineBug");
    type.extends<host::Behaviour>();
}

}  // namespace Platform
