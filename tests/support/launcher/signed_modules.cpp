/*
 * Makes the module files of a package in memory, hashes them into a digest list, and appends that
 * list and a signature to the same files. The list has to be made before it is added, or it would
 * cover its own entries too.
 */
#include "support/launcher/signed_modules.h"

#include <algorithm>

#include "base/digest.h"
#include "base/files.h"
#include "base/signature.h"
#include "launcher/hotload/hot_update_entrance.h"
#include "launcher/hotload/module_check.h"
#include "support/paths.h"

namespace support {

using GameRuntime::HotUpdateEntrance;

PackageFiles hotModuleFiles() {
    PackageFiles files;
    files.emplace_back(HotUpdateEntrance::assetPathOf(HotUpdateEntrance::hotfix_dll),
                       base::readFile(loadableModule("hot_module")));
    // Each text holds its module's name, so files of different modules get different digests.
    for (const char* name : HotUpdateEntrance::MetadataModuleNames)
        files.emplace_back(HotUpdateEntrance::assetPathOf(name), base::toBytes("metadata of " + std::string(name)));
    return files;
}

std::string digestListOf(const PackageFiles& files) {
    std::vector<std::pair<std::string, std::string>> lines;
    for (const auto& [path, bytes] : files) lines.emplace_back(path, base::toHex(base::sha256(bytes)));
    // Pairs compare by path first, so the list does not depend on the order of `files`.
    std::ranges::sort(lines);
    std::string list;
    for (const auto& [path, digest] : lines) list += digest + " " + path + "\n";
    return list;
}

void addDigestList(PackageFiles& files, const std::string& list, const std::string& privateKey,
                   const std::string& signedText) {
    files.emplace_back(GameRuntime::ModuleCheck::digestListPath, base::toBytes(list));
    files.emplace_back(std::string(GameRuntime::ModuleCheck::digestListPath) + ".sig",
                       base::signEd25519(privateKey, base::asBytes(signedText)));
}

}  // namespace support
