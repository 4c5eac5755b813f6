#pragma once

#include <string>

#include "base/files.h"

namespace ovix::common {

/// Zip archives and gzip streams, whole. Errors are thrown to the caller. Any thread.
class ZipUtil {
public:
    /// An archive of the one entry "data.bytes".
    static void ZipOneFile(const base::Path& file, const base::Path& ZipedFileName);
    /// Packs the ".u" files below `folder` into `ZipedFileName` + "0.bundle", "1.bundle" and so on, and returns how
    /// many archives that made. An archive is closed once it has reached 20 MiB; files are never split. Entry names
    /// begin with "/".
    static int ZipInstallBundle(const base::Path& folder, const std::string& ZipedFileName);

    /// Replaces `targetFile` with the first entry once that has been read whole and found sound; on any error the old
    /// file stays as it was.
    static void DecompressOneFile(base::ByteSpan sourceBytes, const base::Path& targetFile);
    /// Unpacks every entry below `targetPath`. A name that would lead out of it, or through a link that is already
    /// inside it, throws ArgumentError; what has been written until an error stays.
    static void Decompress(base::ByteSpan sourceBytes, const base::Path& targetPath);

    /// Gzip. These throw a plain base::Error, whatever went wrong.
    static base::Bytes Compress(base::ByteSpan data);
    static base::Bytes Decompress(base::ByteSpan srouce);

    /// Gzip in Base64.
    static std::string CompressString(std::string_view str);
    static std::string DecompressString(std::string_view str);
};

}  // namespace ovix::common
