#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/bytes.h"

// The application package's own file reader, as its native library and its platform side offer it. Names are relative
// to the package's asset root, which here is the streaming folder, so "packages/a.ab" is a file in it; a name that
// would leave it opens nothing. Any thread; one handle is read by one thread at a time.
namespace host {

/// A handle of the native reader; 0 is none.
using PackagedFileHandle = std::uintptr_t;

/// Opens for reading; every mode reads (the client passes 0 and 2). Gives 0 when the file cannot be opened.
PackagedFileHandle as_createFile(const char* filename, int nMode);
/// In bytes; 0 for a handle that is not open.
std::uint32_t as_getLength(PackagedFileHandle handle);
/// Copies up to `nCount` bytes from the handle's position, which moves by as many; returns how many.
std::uint32_t as_read(PackagedFileHandle handle, void* destination, int nCount);
/// `whence` is 0 from the start, 1 from the position, 2 from the end. Returns the new position; a position before
/// the start is refused and leaves it where it was.
std::uint32_t as_seek(PackagedFileHandle handle, std::int32_t nPos, int whence);
/// 0 when the handle was open.
int as_close(PackagedFileHandle handle);

/// The platform side's whole-file read: the bytes, or nothing.
std::optional<base::Bytes> loadPackagedFile(std::string_view path);

}  // namespace host
