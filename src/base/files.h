#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"

// Whole files. Failures throw FileNotFoundError or IoError, naming the path.
namespace base {

class Stream;

using Path = std::filesystem::path;

/// `root / name` for a name from outside. Nothing when the name is empty or rooted, has a ".." component (with "/" or
/// "\" as the separator) or holds a NUL.
std::optional<Path> tryJoinInside(const Path& root, std::string_view name);
/// As `tryJoinInside`, throwing ArgumentError.
Path joinInside(const Path& root, std::string_view name);

/// These four never throw.
bool isFile(const Path& path);
bool isFolder(const Path& path);
/// Nothing when there is no such file or it cannot be read.
std::optional<std::int64_t> fileSize(const Path& path);
/// Deletes the file, or the empty folder, if it is there.
void removeQuietly(const Path& path);

Bytes readFile(const Path& path);
/// Without a byte-order mark.
std::string readTextFile(const Path& path);

/// Makes the folder that holds `file`. A bare file name makes nothing.
void createParentFolders(const Path& file);

/// Makes the folder when needed, then creates or replaces the file in one step: a reader, and the next start after a
/// crash, sees the old content or the new. A file has one writer at a time: a write takes over what an earlier one
/// left when it was killed, and never writes through a link.
void writeFile(const Path& path, ByteSpan bytes);
inline void writeFile(const Path& path, std::string_view text) { writeFile(path, asBytes(text)); }
/// As `writeFile`, for content that `write` puts into the new file as it comes. When `write` throws, the file stays as
/// it was, and the error passes on.
void writeFileWith(const Path& path, const std::function<void(Stream& file)>& write);

/// The files below `folder` at any depth, as sorted paths relative to it. None for a missing folder.
std::vector<std::string> listFiles(const Path& folder);

}  // namespace base
