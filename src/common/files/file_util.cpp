#include "common/files/file_util.h"

#include <algorithm>

#include "base/digest.h"
#include "common/core/loger.h"

namespace ovix::common {
namespace {

namespace fs = std::filesystem;

/// Turns the standard library's file errors into ours.
template <class Action>
auto withIoErrors(Action action) {
    try {
        return action();
    } catch (const fs::filesystem_error& error) {
        if (error.code() == std::errc::no_such_file_or_directory) throw base::FileNotFoundError(error.what());
        throw base::IoError(error.what());
    }
}

template <class Action>
void logFailure(Action action) {
    try {
        action();
    } catch (const std::exception& error) {
        Loger::LogError(error.what());
    }
}

template <class Content>
std::optional<Content> readOrLog(Content (*read)(const base::Path&), const base::Path& path, std::string_view failure) {
    try {
        return read(path);
    } catch (const std::exception& error) {
        Loger::Error(failure, path.string(), error.what());
        return std::nullopt;
    }
}

struct Listing {
    std::vector<base::Path> files, folders;
};

Listing list(const base::Path& folder) {
    Listing listing;
    withIoErrors([&] {
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::absolute(folder)))
            (entry.is_directory() ? listing.folders : listing.files).push_back(entry.path());
    });
    std::ranges::sort(listing.files);
    std::ranges::sort(listing.folders);
    return listing;
}

/// Shows files to `wanted`, subfolders first, until it answers true.
bool anyFile(const base::Path& folder, bool recursion, const std::function<bool(const base::Path&)>& wanted) {
    if (!base::isFolder(folder)) return false;
    const Listing listing = list(folder);
    const auto holdsOne = [&](const base::Path& subfolder) { return anyFile(subfolder, true, wanted); };
    return (recursion && std::ranges::any_of(listing.folders, holdsOne)) || std::ranges::any_of(listing.files, wanted);
}

/// Unlike `Path::extension`, it takes the whole of a name such as ".meta" for one.
std::string extensionOf(const base::Path& file) {
    const std::string name = file.filename();
    return name.substr(std::min(name.rfind('.'), name.size()));
}

void copyOne(const base::Path& from, const base::Path& to, bool overwrite) {
    base::createParentFolders(to);
    const auto options = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    withIoErrors([&] { fs::copy_file(from, to, options); });
}

}  // namespace

std::optional<base::Bytes> CFileUtil::ReadAllBytes(const base::Path& path) {
    return readOrLog(base::readFile, path, "Fails to read {0}, Stack:{1}");
}

std::optional<std::string> CFileUtil::ReadAllText(const base::Path& path) {
    return readOrLog(base::readTextFile, path, "读取文件失败：{0}，Stack：{1}");
}

void CFileUtil::WriteAllBytes(const base::Path& path, base::ByteSpan data) {
    logFailure([&] { base::writeFile(path, data); });
}

void CFileUtil::WriteAllText(const base::Path& path, std::string_view data) {
    WriteAllBytes(path, base::asBytes(data));
}

void CFileUtil::DeleteFile(const base::Path& path) {
    if (IsExist(path)) logFailure([&] { fs::remove(path); });
}

void CFileUtil::copyFile(const base::Path& from, const base::Path& to) {
    logFailure([&] { copyOne(from, to, true); });
}

void CFileUtil::DeleteFolder(const base::Path& path) {
    if (IsFolderExist(path)) logFailure([&] { fs::remove_all(path); });
}

void CFileUtil::CreateDirectory(const base::Path& path) {
    withIoErrors([&] { fs::create_directories(path); });
}

void CFileUtil::CopyFolder(const base::Path& sourceFolderName, const base::Path& destFolderName, bool overwrite,
                           const std::vector<std::string>& excludeExtends) {
    if (!IsFolderExist(sourceFolderName)) throw base::FileNotFoundError("Cannot find " + sourceFolderName.string());
    // Listed whole beforehand, so that a destination inside the source is not copied into itself without end.
    for (const std::string& name : base::listFiles(sourceFolderName)) {
        if (std::ranges::count(excludeExtends, extensionOf(name)) == 0)
            copyOne(sourceFolderName / name, destFolderName / name, overwrite);
    }
}

bool CFileUtil::IsInFolder(const base::Path& fileName, const base::Path& folderPath, std::string& filePath,
                           bool recursion) {
    const base::Path stem = fileName.stem();
    filePath.clear();
    return anyFile(folderPath, recursion, [&](const base::Path& file) {
        if (file.stem() == stem) filePath = file;
        return !filePath.empty();
    });
}

void CFileUtil::searchFolder(const base::Path& folderPath, const std::function<void(const std::string&)>& fileCb,
                             bool recursion) {
    anyFile(folderPath, recursion, [&](const base::Path& file) {
        if (fileCb) fileCb(file);
        return false;
    });
}

std::string CFileUtil::GetMD5HashFromFile(const base::Path& fileName) {
    try {
        return base::toHex(base::md5(base::readFile(fileName)));
    } catch (const std::exception& error) {
        throw base::Error(std::string("GetMD5HashFromFile() fail,error:") + error.what());
    }
}

std::string CFileUtil::ByteArrayToHexString(base::ByteSpan data) {
    std::string text;
    for (const std::byte byte : data) text += base::formatValue(std::to_integer<unsigned>(byte), "X2") + ' ';
    return text;
}

}  // namespace ovix::common
