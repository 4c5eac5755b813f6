#include "resource/core/content_address.h"

namespace ovix::resource {
namespace {

bool unreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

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
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string address(url);
    if (!url.ends_with('/')) address += '/';
    for (const char c : name) {
        if (c == '/' || unreserved(c)) {
            address += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            address += '%';
            address += digits[byte >> 4];
            address += digits[byte & 0xF];
        }
    }
    return address;
}

}  // namespace ovix::resource
