/*
 * Finds the game's version text, preferring the copy in the persistent folder over the one shipped
 * with the application, and keeps it in one shared string. Reads of the shipped copy also leave a
 * record, from which `HasError` and `GetError` answer. After a failure the version is empty.
 */
#include "launcher/version/game_version_reader_help.h"

#include "base/error.h"
#include "base/files.h"
#include "common/config/game_cfg.h"
#include "common/core/loger.h"

namespace Game {
namespace {

using ovix::common::GameCfg;

// The default values stand for no read yet: `HasError` is then already true, while `GetError`
// gives an empty text.
struct StreamingRead {
    bool made = false;
    bool succeeded = false;
    std::string url;
    std::string error;
};

StreamingRead& lastRead() {
    static StreamingRead read;
    return read;
}

/// A blocking read of a file that the application package ships; the package is a folder here.
std::optional<std::string> readShipped(const std::string& path) {
    StreamingRead& read = lastRead();
    // Replaces the whole record, so the error or success of an earlier read cannot show through.
    read = {.made = true, .url = path};
    try {
        std::string text = base::readTextFile(path);
        read.succeeded = true;
        return text;
    } catch (const std::exception& error) {
        read.error = error.what();
        return std::nullopt;
    }
}

}  // namespace

std::string& GameVersionReaderHelp::_reesVersion() {
    static std::string version;
    return version;
}

void GameVersionReaderHelp::requireFormat(std::string_view format) {
    if (format.empty()) throw base::ArgumentError("format");
}

std::string GameVersionReaderHelp::GetPersistentRootPath() {
    return GameCfg::PersistentDataPath() + "/PackagedFiles/" + GameCfg::mainPak + "/Manifests";
}

// One trailing slash is dropped before joining: "data/" and "a.version" give
// "data/PackagedFiles/a.version".
std::string GameVersionReaderHelp::MakeStreamingLoadPath(std::string_view path) {
    std::string folder = GameCfg::StreamingDataPath;
    if (folder.ends_with('/')) folder.pop_back();
    return folder + "/PackagedFiles/" + std::string(path);
}

std::string GameVersionReaderHelp::GetRegularPath(std::string path) {
    std::ranges::replace(path, '\\', '/');
    return path;
}

bool GameVersionReaderHelp::HasError() { return !lastRead().succeeded; }

std::string GameVersionReaderHelp::GetError() {
    const StreamingRead& read = lastRead();
    return read.made ? "URL : " + read.url + " Error : " + read.error : std::string();
}

void GameVersionReaderHelp::initialGameVersion() {
    std::string& version = _reesVersion();
    try {
        const std::string sandbox = GetPersistentRootPath() + "/" + GameCfg::mainPak + ".version";
        // An existing sandbox file settles the matter, even an empty one. This path leaves the
        // record of shipped reads untouched.
        if (base::isFile(sandbox)) {
            Loger::Log("沙盒文件夹内的文件存在");
            version = base::readTextFile(sandbox);
            return;
        }
        Loger::Log("沙盒文件不存在，获取流文件夹内的文件");
        const std::string shipped = MakeStreamingLoadPath(GameCfg::mainPak + ".version");
        // A failed read arrives here as an empty optional, not as an exception; the catch below
        // serves the other steps, such as reading the sandbox file.
        if (std::optional<std::string> text = readShipped(shipped))
            version = std::move(*text);
        else {
            // An application package need not ship one; only one that is there and cannot be read is worth a line.
            if (base::isFile(shipped) || base::isFolder(shipped)) Loger::Log(GetError());
            // Drops the value of an earlier call, so that an old version is not taken for the
            // current one.
            version.clear();
        }
    } catch (const std::exception& error) {
        Loger::LogError("获取版本失败");
        Loger::LogError(error.what());
        version.clear();
    }
}

}  // namespace Game
