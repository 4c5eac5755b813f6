#pragma once

#include <string>
#include <string_view>

#include "host/app/application.h"

// How both back ends and the launcher address a server.
namespace ovix::resource {

/// The folder that holds a platform's content, such as "android".
std::string_view platformFolder(host::Platform platform);

/// The address of the file `name` below `url`: a "/" between the two unless the address ends with one, then the name
/// with each of its "/"-separated segments percent-encoded. Only the unreserved characters of RFC 3986 (letters,
/// digits and "-._~") stay as they are; the bytes of a UTF-8 name go out one by one. The address itself is taken as
/// it stands, so every file address of the client is made here and a query is appended after.
std::string joinUrl(std::string_view url, std::string_view name);

}  // namespace ovix::resource
