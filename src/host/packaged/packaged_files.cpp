/*
 * Reads packaged files through numbered handles. `as_createFile` opens a stream and enters it in a
 * registry; length, read and seek look the handle up and then work under that file's own lock. The
 * registry's lock covers only the map, so a long read of one file does not hold up the others.
 * `loadPackagedFile` reads a whole file without a handle.
 */
#include "host/packaged/packaged_files.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "base/immortal.h"
#include "base/stream.h"
#include "host/app/application.h"

namespace host {
namespace {

struct OpenFile {
    std::mutex mutex;
    base::FileStream stream;

    explicit OpenFile(const base::Path& path) : stream(path) {}
};

// `next` starts at 1 because 0 means no handle, and it only counts up, so a closed handle's number
// is not handed to the next file.
struct Registry {
    std::mutex mutex;
    std::map<PackagedFileHandle, std::shared_ptr<OpenFile>> files;
    PackagedFileHandle next = 1;
};

Registry& registry() {
    static base::Immortal<Registry> instance;
    return *instance;
}

// Returns shared ownership: when another thread closes the handle during a read, the stream lives
// until that read lets go.
std::shared_ptr<OpenFile> find(PackagedFileHandle handle) {
    Registry& files = registry();
    const std::lock_guard lock(files.mutex);
    const auto found = files.files.find(handle);
    return found == files.files.end() ? nullptr : found->second;
}

std::optional<base::Path> resolve(std::string_view path) {
    return base::tryJoinInside(application().streamingPath, path);
}

}  // namespace

PackagedFileHandle as_createFile(const char* filename, int) {
    if (!filename) return 0;
    const auto path = resolve(filename);
    if (!path || !base::isFile(*path)) return 0;
    try {
        // Opened before the registry is locked; a failed open throws here and uses up no number.
        auto file = std::make_shared<OpenFile>(*path);
        Registry& files = registry();
        const std::lock_guard lock(files.mutex);
        const PackagedFileHandle handle = files.next++;
        files.files.emplace(handle, std::move(file));
        return handle;
    } catch (const base::IoError&) {
        return 0;
    }
}

std::uint32_t as_getLength(PackagedFileHandle handle) {
    const auto file = find(handle);
    if (!file) return 0;
    const std::lock_guard lock(file->mutex);
    // A length beyond 32 bits is reported as 4294967295 instead of wrapping round to a small
    // number.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(file->stream.length(), 0, UINT32_MAX));
}

std::uint32_t as_read(PackagedFileHandle handle, void* destination, int nCount) {
    const auto file = find(handle);
    // A negative count must stop here, as the cast below would turn it into a huge size.
    if (!file || !destination || nCount <= 0) return 0;
    const std::lock_guard lock(file->mutex);
    return static_cast<std::uint32_t>(
        file->stream.fill(std::span(static_cast<std::byte*>(destination), static_cast<std::size_t>(nCount))));
}

std::uint32_t as_seek(PackagedFileHandle handle, std::int32_t nPos, int whence) {
    const auto file = find(handle);
    if (!file) return 0;
    const std::lock_guard lock(file->mutex);
    // Summed in 64 bits. In a file of 100 bytes, -10 from the end gives 90, while -200 gives -100,
    // so no seek happens and the old position is returned. A `whence` other than 1 or 2 counts
    // from the start.
    const std::int64_t base = whence == 1   ? file->stream.position()
                              : whence == 2 ? file->stream.length()
                                            : std::int64_t{0};
    if (base + nPos >= 0) file->stream.seek(base + nPos);
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(file->stream.position(), 0, UINT32_MAX));
}

int as_close(PackagedFileHandle handle) {
    Registry& files = registry();
    const std::lock_guard lock(files.mutex);
    return files.files.erase(handle) == 1 ? 0 : -1;
}

std::optional<base::Bytes> loadPackagedFile(std::string_view path) {
    const auto file = resolve(path);
    if (!file || !base::isFile(*file)) return std::nullopt;
    try {
        return base::readFile(*file);
    } catch (const base::IoError&) {
        return std::nullopt;
    }
}

}  // namespace host
