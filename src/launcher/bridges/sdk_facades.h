#pragma once

#include <functional>
#include <string>

// Facades for services that the hot-update code may call: the channel's notices and, empty in this build, adverts,
// chat and request logging. Main thread.
namespace ILBridge {

/// The channel's notices, passed on to the hot-update code.
class GameSDK {
public:
    /// Set by the hot-update code; either may stay empty.
    static inline std::function<void(const std::string& json)> sdkNotifyCallBack;
    static inline std::function<void()> onAppQuit;

    static void notifySDKNotify(const std::string& json) {
        if (sdkNotifyCallBack) sdkNotifyCallBack(json);
    }
    static void notifyApplicationQuit() {
        if (onAppQuit) onAppQuit();
    }
};

class AdSDK {
public:
    static void initSDK(const std::string&, const std::string&, bool) {}
    static void showVideo(const std::string&) {}
    static void loadVideo(const std::string&, const std::string&, const std::string&) {}
    static bool isVideoReady(const std::string&) { return false; }
};

class ChatSDKBridge {
public:
    static void sendChatData(const std::string&) {}
};

enum class ELogType { ELT_ReqFail = 1, ELT_ReqDataError = 2, ELT_UpdateFail = 3, ELT_Other = 4 };

class HttpLogHelper {
public:
    static void reqHttpLog(const std::string&, const std::string&, ELogType, int, const std::string&) {}
};

class CommonServices {
public:
    static void init() {}
    static void destroy() {}
};

}  // namespace ILBridge
