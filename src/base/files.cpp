#include "base/files.h"

#include <algorithm>

#include "base/digest.h"
#include "base/format.h"
#include "base/scope_exit.h"
#include "base/stream.h"
#include "base/text.h"

namespace base {
namespace {

void check(const std::error_code& error, std::string_view action, const Path& path) {
    if (error) throw IoError(format("Cannot {0} '{1}': {2}", action, path.string(), error.message()));
}

/// The new content of a file is written into a draft beside it and replaces the file once whole. The draft is named
/// ".<name>.ovix-draft", as no file of anybody else's is, with the digest of a name too long to leave room for the
/// rest.
Path draftOf(const Path& file) {
    constexpr std::size_t longestName = 255;  // Bytes, on the file systems that hold a game's files.
    constexpr std::string_view start = ".", end = ".ovix-draft";
    std::string name = file.filename().string();
    if (start.size() + name.size() + end.size() > longestName) name = toHex(sha256(asBytes(name)));
    return file.parent_path() / (std::string(start) + name + std::string(end));
}

/// A file's writes run one at a time, so its draft is already there only when a write was killed before its end. What
/// is not a plain file is nobody's draft, and stays.
void removeKilledDraft(const Path& draft) {
    std::error_code ignored;
    if (symlink_status(draft, ignored).type() == std::filesystem::file_type::regular) remove(draft, ignored);
}

}  // namespace

std::optional<Path> tryJoinInside(const Path& root, std::string_view name) {
    const std::vector<std::string> components = split(name, "/\\");
    if (components.front().empty() || std::ranges::count(components, "..") > 0 || name.find('\0') != name.npos)
        return std::nullopt;
    return root / name;
}

Path joinInside(const Path& root, std::string_view name) {
    if (std::optional<Path> joined = tryJoinInside(root, name)) return *std::move(joined);
    throw ArgumentError(format("'{0}' is not a name inside '{1}'", name, root.string()));
}

bool isFile(const Path& path) {
    std::error_code ignored;
    return is_regular_file(path, ignored);
}

bool isFolder(const Path& path) {
    std::error_code ignored;
    return is_directory(path, ignored);
}

std::optional<std::int64_t> fileSize(const Path& path) {
    std::error_code error;
    const std::uintmax_t size = file_size(path, error);
    return error ? std::nullopt : std::optional(static_cast<std::int64_t>(size));
}

void removeQuietly(const Path& path) {
    std::error_code ignored;
    remove(path, ignored);
}

Bytes readFile(const Path& path) {
    FileStream file(path);
    // The length is only a hint: the system's own files report 0, and any file may change meanwhile.
    MemoryStream content;
    content.reserve(file.length());
    file.copyTo(content);
    return content.take();
}

std::string readTextFile(const Path& path) { return std::string(withoutByteOrderMark(asText(readFile(path)))); }

void createParentFolders(const Path& file) {
    if (!file.has_parent_path()) return;
    std::error_code error;
    create_directories(file.parent_path(), error);
    check(error, "create the folder of", file);
}

void writeFile(const Path& path, ByteSpan bytes) {
    writeFileWith(path, [bytes](Stream& file) { file.write(bytes); });
}

void writeFileWith(const Path& path, const std::function<void(Stream& file)>& write) {
    createParentFolders(path);
    const Path draft = draftOf(path);
    removeKilledDraft(draft);
    std::error_code error;
    bool drafted = false;  // Whatever else was at the draft's name is not this write's to remove.
    const ScopeExit discardDraft([&] {
        if (drafted) remove(draft, error);
    });
    try {
        FileStream file(draft, FileMode::New);
        drafted = true;
        write(file);
        file.sync();
        file.close();
    } catch (const IoError& cause) {
        throw IoError(format("Cannot write '{0}': {1}", path.string(), cause.what()));
    }
    rename(draft, path, error);
    check(error, "replace", path);
}

std::vector<std::string> listFiles(const Path& folder) {
    std::vector<std::string> names;
    if (!isFolder(folder)) return names;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        if (isFile(*entry)) names.push_back(entry->path().lexically_relative(folder).generic_string());
    check(error, "list", folder);
    std::ranges::sort(names);
    return names;
}

}  // namespace base
