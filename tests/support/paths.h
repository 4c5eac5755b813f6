#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"

namespace support {

base::Path sourceFolder();
base::Path buildFolder();
/// The shared object built from tests/<layer>/loadable/<name>.cpp.
base::Path loadableModule(std::string_view name);

/// True where this build's programs, these tests among them, run under a user-mode emulator: a cross build's.
bool underEmulator();
/// The words that start this build's program bin/<name>, under the build's emulator where it has one.
std::vector<std::string> programWords(std::string_view name);
/// The same words, each quoted for a shell command line.
std::string programCommand(std::string_view name);

/// A new, empty folder that is removed with this object.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const base::Path& path() const { return _path; }
    base::Path operator/(const base::Path& name) const { return _path / name; }

private:
    base::Path _path;
};

}  // namespace support
