#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/files.h"

namespace ovix::common {

/// File chores for game code. Folders are walked in the order of their names. Any thread.
class CFileUtil {
public:
    static bool IsExist(const base::Path& path) { return base::isFile(path); }
    static bool IsFolderExist(const base::Path& path) { return base::isFolder(path); }

    // These log a failure and go on.
    static std::optional<base::Bytes> ReadAllBytes(const base::Path& path);
    static std::optional<std::string> ReadAllText(const base::Path& path);
    static void WriteAllBytes(const base::Path& path, base::ByteSpan data);
    static void WriteAllText(const base::Path& path, std::string_view data);
    static void DeleteFile(const base::Path& path);
    static void copyFile(const base::Path& from, const base::Path& to);
    static void DeleteFolder(const base::Path& path);

    // The rest throw.
    static void CreateDirectory(const base::Path& path);
    static void CreateParentDirectory(const base::Path& path) { base::createParentFolders(path); }
    /// Makes only the folders that get a file. Extensions have their dot, as in ".meta".
    static void CopyFolder(const base::Path& sourceFolderName, const base::Path& destFolderName, bool overwrite = false,
                           const std::vector<std::string>& excludeExtends = {});

    /// Compares names without their extensions, in the order of `searchFolder`.
    static bool IsInFolder(const base::Path& fileName, const base::Path& folderPath, std::string& filePath,
                           bool recursion);
    /// Reports full paths, those in subfolders before a folder's own. A missing folder has none.
    static void searchFolder(const base::Path& folderPath, const std::function<void(const std::string&)>& fileCb,
                             bool recursion);

    /// In lower case.
    static std::string GetMD5HashFromFile(const base::Path& fileName);
    static base::Bytes HexStringToByteArray(std::string_view s) { return base::fromHex(s); }
    /// "0A FF ", with a blank after every byte.
    static std::string ByteArrayToHexString(base::ByteSpan data);
};

}  // namespace ovix::common
