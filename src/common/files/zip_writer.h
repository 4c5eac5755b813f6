#pragma once

#include <span>
#include <string>

#include "base/files.h"

namespace ovix::common {

struct ZipInput {
    std::string entryName;
    base::Path file;
};

/// Creates or replaces `archive` in one step. Entries are deflated at level 6 and stamped with the present time.
/// `inputs` must not be empty. Throws FileNotFoundError or IoError.
void writeZip(const base::Path& archive, std::span<const ZipInput> inputs);

}  // namespace ovix::common
