#pragma once

namespace ovix::resource {

/// Makes the described classes of this library, and of those below it, known by name. Calling it again does nothing.
void registerTypes();

}  // namespace ovix::resource
