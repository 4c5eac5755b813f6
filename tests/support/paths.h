#pragma once

#include "base/files.h"

namespace support {

base::Path sourceFolder();
base::Path buildFolder();
/// The shared object built from tests/<layer>/loadable/<name>.cpp.
base::Path loadableModule(std::string_view name);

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
