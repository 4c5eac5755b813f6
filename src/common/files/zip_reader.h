#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/stream.h"

namespace ovix::common {

/// Reads a zip archive from a seekable stream, which it owns. A damaged archive or entry throws FormatError; what the
/// stream throws is passed on. One thread at a time, its entry streams included.
class ZipReader {
public:
    enum class Match { Exact, IgnoringCase };

    explicit ZipReader(std::shared_ptr<base::Stream> stream);

    std::size_t entryCount() const;
    /// As the archive has it, so not safe to use as a path. A folder's name ends with "/".
    std::string entryName(std::size_t index) const;
    /// An exact match is preferred. Case is that of ASCII.
    std::optional<std::size_t> find(std::string_view name, Match match = Match::Exact) const;

    /// A forward-only stream that knows its length and checks the CRC at its end. An entry that holds more or less
    /// than its length throws FormatError there. Several may be open at once, and each keeps the archive open.
    std::unique_ptr<base::Stream> open(std::size_t index) const;
    /// The whole entry, which may be at most `limit` bytes long. A longer one throws FormatError before anything is
    /// allocated or inflated.
    base::Bytes read(std::size_t index, std::int64_t limit) const;

private:
    class Archive;
    class EntryStream;
    std::shared_ptr<Archive> _archive;
};

}  // namespace ovix::common
