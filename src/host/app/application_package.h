#pragma once

#include <string>

#include "base/files.h"

namespace host {

/// Points the application at its package and its storage, makes the storage folder, applies the package's
/// "settings.json" when there is one, and installs the package's render pipeline asset when it ships one. Returns the
/// path of the first scene among the built-in resources.
/// Throws IoError or FormatError, naming the folder or the file.
std::string openApplicationPackage(const base::Path& packageFolder, const base::Path& dataFolder);

}  // namespace host
