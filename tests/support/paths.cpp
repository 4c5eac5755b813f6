/*
 * Turns the configured build folders and emulator words into paths and command lines, and manages
 * temporary folders; programCommand quotes exactly the words that programWords assembles.
 */
#include "support/paths.h"

#include <cstdlib>

#include "base/text.h"

namespace support {

base::Path sourceFolder() { return OVIX_SOURCE_DIR; }
base::Path buildFolder() { return OVIX_BINARY_DIR; }
base::Path loadableModule(std::string_view name) {
    return buildFolder() / "lib/loadable" / (std::string(name) + ".so");
}

namespace {

/// The emulator's command line, its words separated by tabs; empty for a native build.
constexpr std::string_view emulator = OVIX_EMULATOR;

}  // namespace

bool underEmulator() { return !emulator.empty(); }

std::vector<std::string> programWords(std::string_view name) {
    // Dropping empty pieces leaves nothing of an empty emulator string, so a native build yields
    // only the program's path.
    std::vector<std::string> words = base::split(emulator, "\t", base::EmptyPieces::Drop);
    words.push_back((buildFolder() / "bin" / name).string());
    return words;
}

std::string programCommand(std::string_view name) {
    std::string command;
    // The word a'b becomes 'a'\''b'.
    for (const std::string& word : programWords(name))
        command += (command.empty() ? "'" : " '") + base::replaceAll(word, "'", "'\\''") + "'";
    return command;
}

TempFolder::TempFolder() {
    // mkdtemp replaces the X's in place, so it needs this writable string.
    std::string name = std::filesystem::temp_directory_path() / "ovix-XXXXXX";
    if (!mkdtemp(name.data())) throw base::IoError("Cannot make a folder like " + name);
    _path = name;
}

TempFolder::~TempFolder() {
    // Collects a failed removal instead of throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace support
