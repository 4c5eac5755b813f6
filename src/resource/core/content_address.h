#pragma once

#include <string>
#include <string_view>

#include "host/app/application.h"

// How both back ends address the content server.
namespace ovix::resource {

/// The folder that holds a platform's content, such as "android".
std::string_view platformFolder(host::Platform platform);

/// Puts a "/" between the two unless the address ends with one.
std::string joinUrl(std::string_view url, std::string_view name);

}  // namespace ovix::resource
