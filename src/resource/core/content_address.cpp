#include "resource/core/content_address.h"

namespace ovix::resource {

std::string_view platformFolder(host::Platform platform) {
    switch (platform) {
        case host::Platform::Android: return "android";
        case host::Platform::IOS: return "ios";
        case host::Platform::Windows: return "windows";
        case host::Platform::MacOS: return "osx";
        case host::Platform::Linux: return "linux";
    }
    return "unknown";
}

std::string joinUrl(std::string_view url, std::string_view name) {
    return std::string(url).append(url.ends_with('/') ? "" : "/").append(name);
}

}  // namespace ovix::resource
