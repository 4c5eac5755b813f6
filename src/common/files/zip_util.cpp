#include "common/files/zip_util.h"

#include <limits>

#include "base/format.h"
#include "base/stream.h"
#include "base/text.h"
#include "common/files/file_util.h"
#include "common/files/gzip.h"
#include "common/files/zip_reader.h"
#include "common/files/zip_writer.h"

namespace ovix::common {
namespace {

constexpr std::int64_t archiveLimit = 20 * 1024 * 1024 - 1;

class ByteCounter final : public base::Stream {
public:
    bool canWrite() const override { return true; }
    void write(base::ByteSpan bytes) override { _count += std::ssize(bytes); }
    std::int64_t length() const override { return _count; }

private:
    std::int64_t _count = 0;
};

/// How much an entry adds to an archive. The zip library writes nothing before it has all entries, so it cannot be
/// asked.
std::int64_t packedSize(const ZipInput& input) {
    constexpr int gzipFraming = 18, entryHeader = 30;
    ByteCounter counter;
    GZipOutputStreamWithOutTime writer(counter);
    base::FileStream(input.file).copyTo(writer);
    writer.Finish();
    return counter.length() - gzipFraming + entryHeader + std::ssize(input.entryName);
}

ZipReader openArchive(base::ByteSpan bytes) {
    return ZipReader(std::make_shared<base::MemoryStream>(base::toBytes(bytes)));
}

/// The old file stays until the entry has been read whole and its CRC agreed. It is replaced, never written into, so
/// that a link to it elsewhere, hard or symbolic, does not take the entry's content.
void extract(const ZipReader& archive, std::size_t index, const base::Path& file) {
    base::writeFileWith(file, [&](base::Stream& target) { archive.open(index)->copyTo(target); });
}

/// Where an entry goes below `root`. A name that passes through a link that is already there is refused like one that
/// climbs out, since what is written there lands wherever the link points.
base::Path unpackedPath(const base::Path& root, std::string_view name) {
    const base::Path path = base::joinInside(root, name);
    base::Path walked = root;
    for (const base::Path& part : path.lexically_relative(root)) {
        walked /= part;
        std::error_code missing;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(walked, missing)))
            throw base::ArgumentError(base::format("'{0}' passes through a link inside '{1}'", name, root.string()));
    }
    return path;
}

template <class Action>
base::Bytes withPlainErrors(Action action) {
    try {
        return action();
    } catch (const std::exception& error) {
        throw base::Error(error.what());
    }
}

}  // namespace

void ZipUtil::ZipOneFile(const base::Path& file, const base::Path& ZipedFileName) {
    writeZip(ZipedFileName, std::array{ZipInput{"data.bytes", file}});
}

int ZipUtil::ZipInstallBundle(const base::Path& folder, const std::string& ZipedFileName) {
    if (!base::isFolder(folder)) throw base::FileNotFoundError("Cannot find " + folder.string());
    std::vector<std::vector<ZipInput>> archives;
    std::int64_t lastSize = 0;
    for (const std::string& name : base::listFiles(folder)) {
        if (!name.ends_with(".u")) continue;
        if (archives.empty() || lastSize > archiveLimit) {
            archives.emplace_back();
            lastSize = 0;
        }
        archives.back().push_back({"/" + name, folder / name});
        lastSize += packedSize(archives.back().back());
    }
    int count = 0;
    for (const auto& inputs : archives) writeZip(ZipedFileName + std::to_string(count++) + ".bundle", inputs);
    return count;
}

void ZipUtil::DecompressOneFile(base::ByteSpan sourceBytes, const base::Path& targetFile) {
    const ZipReader archive = openArchive(sourceBytes);
    if (archive.entryCount() == 0) throw base::FormatError("The zip archive is empty");
    extract(archive, 0, targetFile);
}

void ZipUtil::Decompress(base::ByteSpan sourceBytes, const base::Path& targetPath) {
    CFileUtil::CreateDirectory(targetPath);
    const ZipReader archive = openArchive(sourceBytes);
    for (std::size_t index = 0; index < archive.entryCount(); ++index) {
        const std::string name(base::trimStart(archive.entryName(index), "/"));
        if (name.empty()) continue;
        const base::Path path = unpackedPath(targetPath, name);
        base::createParentFolders(path);
        if (path.has_filename()) extract(archive, index, path);
    }
}

base::Bytes ZipUtil::Compress(base::ByteSpan data) {
    return withPlainErrors([&] {
        base::MemoryStream memory;
        GZipOutputStreamWithOutTime writer(memory);
        writer.write(data);
        writer.Close();
        return memory.take();
    });
}

base::Bytes ZipUtil::Decompress(base::ByteSpan srouce) {
    // Game code unpacks bytes of its own here, so the size of what they hold is its own to bound.
    return withPlainErrors([&] { return gunzip(srouce, std::numeric_limits<std::size_t>::max()); });
}

std::string ZipUtil::CompressString(std::string_view str) { return base::toBase64(Compress(base::asBytes(str))); }

std::string ZipUtil::DecompressString(std::string_view str) {
    return std::string(base::asText(Decompress(base::fromBase64(str))));
}

}  // namespace ovix::common
