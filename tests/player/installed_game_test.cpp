#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <regex>
#include <thread>

#include "base/format.h"
#include "base/json.h"
#include "base/signature.h"
#include "host/gfx/image_file.h"
#include "support/host_test.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;

std::string quoted(const base::Path& path) { return "'" + path.string() + "'"; }

/// Runs a shell command with its output in `log`; a failure shows the end of the log.
void run(const std::string& command, const base::Path& log) {
    const int status = std::system((command + " >" + quoted(log) + " 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << command << "\n"
        << (base::isFile(log) ? base::readTextFile(log) : std::string());
}

/// The dynamic section's lines of an ELF file that match `kind` (NEEDED, RUNPATH or RPATH), by their value.
std::vector<std::string> dynamicEntries(const base::Path& file, const std::string& kind, const base::Path& scratch) {
    run("readelf -d " + quoted(file), scratch);
    const std::string text = base::readTextFile(scratch);
    const std::regex line("\\(" + kind + "\\)[^\\[]*\\[([^\\]]*)\\]");
    std::vector<std::string> values;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), line); match != std::sregex_iterator(); ++match)
        values.push_back((*match)[1]);
    return values;
}

// What a game programmer does with the README: install the client, build the smallest game against the installed
// package outside the tree, pack it with a key of its own, serve it and play it from an empty device. The prefix is
// moved after the install, and nothing that runs names a folder of the build.
TEST(InstalledGame, TheSmallestGameBuildsAgainstAnInstalledPrefixAndPlaysFromAnywhere) {
#ifdef OVIX_CROSSCOMPILING
    GTEST_SKIP() << "A cross build installs for the target, and building a module here would need the cross "
                    "toolchain's package search too; the native build runs this";
#endif
    const support::TempFolder folder;
    const base::Path logs = folder / "logs", scratch = logs / "scratch";
    std::filesystem::create_directories(logs);
    run(base::format("cmake --install {0} --prefix {1}", quoted(support::buildFolder()), quoted(folder / "staged")),
        logs / "install");
    const base::Path prefix = folder / "elsewhere/ovix";
    std::filesystem::create_directories(prefix.parent_path());
    std::filesystem::rename(folder / "staged", prefix);

    // Every program and library finds the others from where it lies, and the player holds every client library.
    std::vector<std::string> libraries;
    for (const auto& entry : std::filesystem::directory_iterator(prefix / "lib"))
        if (entry.path().extension() == ".so") libraries.push_back(entry.path().filename().string());
    EXPECT_THAT(libraries, testing::Contains("libovix_net.so"));
    for (const std::string& library : libraries)
        EXPECT_THAT(dynamicEntries(prefix / "lib" / library, "RUNPATH", scratch), testing::ElementsAre("$ORIGIN"));
    const base::Path player = prefix / "bin/ovix-player";
    EXPECT_THAT(dynamicEntries(player, "RUNPATH", scratch), testing::ElementsAre("$ORIGIN/../lib"));
    const std::vector<std::string> needed = dynamicEntries(player, "NEEDED", scratch);
    for (const std::string& library : libraries) EXPECT_THAT(needed, testing::Contains(library));

    // The game, copied out of the tree and built against the moved prefix alone.
    const base::Path game = folder / "mygame";
    std::filesystem::copy(support::sourceFolder() / "docs/smallest-game", game,
                          std::filesystem::copy_options::recursive);
    run(base::format("cmake -S {0} -B {0}/build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH={1} && "
                     "cmake --build {0}/build",
                     quoted(game), quoted(prefix)),
        logs / "build");
    const base::Path module = game / "build/mainhot.so";
    EXPECT_THAT(dynamicEntries(module, "RUNPATH", scratch), IsEmpty());
    EXPECT_THAT(dynamicEntries(module, "RPATH", scratch), IsEmpty());

    // Its content with the module, its application package with the launcher's screens, and a key of its own.
    const base::Path source = folder / "source", package = folder / "package", content = folder / "content";
    std::filesystem::copy(game / "content", source, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(source / "Assets/data/code/hotupdate");
    std::filesystem::copy_file(module, source / "Assets/data/code/hotupdate/mainhot.dll.bytes");
    std::filesystem::copy(game / "app", package, std::filesystem::copy_options::recursive);
    std::filesystem::copy(prefix / "share/ovix/launcher/builtin", package / "builtin",
                          std::filesystem::copy_options::recursive);
    base::writeFile(folder / "key.pem", base::newEd25519Keys().first);
    run(base::format("{0}/bin/ovix-pack {1} {2} --version 1 --sign-key {3} --module-suffix .dll.bytes --asset-list "
                     "--settings {4}/settings.json",
                     quoted(prefix), quoted(source), quoted(content), quoted(folder / "key.pem"), quoted(package)),
        logs / "pack");

    const base::Path portFile = folder / "devserver.port";
    const pid_t server = fork();
    if (server == 0) {
        const std::string command = base::format(
            "exec {0}/bin/ovix-devserver --content {1} --app {2} --port-file {3} >{4} 2>&1", quoted(prefix),
            quoted(content), quoted(package), quoted(portFile), quoted(logs / "devserver"));
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 100 && !base::isFile(portFile); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const base::Path frame = folder / "frame.png", log = logs / "player";
    const int status = std::system(
        base::format("{0} --package {1} --data {2} --frames 240 --timeout 60 --size 320x180 --screenshot {3} >{4} 2>&1",
                     quoted(player), quoted(package), quoted(folder / "device"), quoted(frame), quoted(log))
            .c_str());
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);

    const std::string played = base::readTextFile(log);
    ASSERT_EQ(WEXITSTATUS(status), 0) << played;
    EXPECT_THAT(played, HasSubstr("mygame: in the game"));
    EXPECT_THAT(played, testing::Not(HasSubstr("refused")));
    const auto image = host::gfx::decodePng(base::readFile(frame));
    const host::Color middle = image->texel(160, 90), corner = image->texel(4, 4);
    EXPECT_GT(middle.g, 2 * middle.r) << "the teal cube fills the middle of the frame";
    EXPECT_LT(corner.g, 0.2F) << "the background is dark";
}

}  // namespace
