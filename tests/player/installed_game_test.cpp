#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <regex>

#include "base/format.h"
#include "base/json.h"
#include "host/gfx/image_file.h"
#include "support/host_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAreArray;

std::string quoted(const base::Path& path) { return "'" + path.string() + "'"; }

/// The exit code of a shell command, or -1 when it did not end by itself.
int exitCodeOf(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string textOf(const base::Path& file) {
    return base::isFile(file) ? base::readTextFile(file) : "<no " + file.string() + ">";
}

/// The client installed into a fresh prefix that is then moved, as a user copies one to another machine.
class InstalledClient : public testing::Test {
protected:
    void SetUp() override {
#ifdef OVIX_CROSSCOMPILING
        GTEST_SKIP() << "A cross build installs for its target, and the modules here would need the cross "
                        "toolchain's package search too; the native build runs these";
#endif
        const base::Path staged = _folder / "staged", log = _folder / "install.log";
        ASSERT_EQ(exitCodeOf(base::format("cmake --install {0} --prefix {1} >{2} 2>&1", quoted(support::buildFolder()),
                                          quoted(staged), quoted(log))),
                  0)
            << textOf(log);
        std::filesystem::create_directories(prefix.parent_path());
        std::filesystem::rename(staged, prefix);
    }

    /// The values of the dynamic entries of that kind (NEEDED, RUNPATH, RPATH) of an ELF file.
    std::vector<std::string> dynamicEntries(const base::Path& file, const std::string& kind) const {
        const base::Path out = _folder / "readelf.txt";
        EXPECT_EQ(exitCodeOf(base::format("readelf -d {0} >{1} 2>&1", quoted(file), quoted(out))), 0) << file;
        const std::string text = textOf(out);
        const std::regex line("\\(" + kind + "\\)[^\\[]*\\[([^\\]]*)\\]");
        std::vector<std::string> values;
        for (auto match = std::sregex_iterator(text.begin(), text.end(), line); match != std::sregex_iterator();
             ++match)
            values.push_back((*match)[1]);
        return values;
    }

    /// Copies the game's folder out of the tree and ships it with `ship_game.sh`, the tree and the build folder out
    /// of reach of every step where the system lets a process hide them. Returns the player's exit code.
    int ship(const base::Path& game, const std::string& playerOptions) {
        // Its own folder's name stays: a game may include its headers by it.
        const base::Path copy = _folder / "games" / game.filename();
        std::filesystem::create_directories(copy.parent_path());
        std::filesystem::copy(game, copy, std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(support::sourceFolder() / "tests/player/ship_game.sh", _folder / "ship_game.sh");
        std::filesystem::create_directories(work);
        const std::string shipping = base::format("sh {0} {1} {2} {3} {4}", quoted(_folder / "ship_game.sh"),
                                                  quoted(prefix), quoted(copy), quoted(work), playerOptions);
        // A mount namespace of its own, where the build folder and then the tree, which may hold it, are empty.
        const std::string hidden = base::format(
            "unshare -rm sh -c 'mount -t tmpfs none \"$0\" && mount -t tmpfs none \"$1\" && exec {0}' {1} {2}",
            shipping, quoted(support::buildFolder()), quoted(support::sourceFolder()));
        return exitCodeOf(exitCodeOf("unshare -rm true >/dev/null 2>&1") == 0 ? hidden : shipping);
    }

    std::string log(const char* step) const { return textOf(work / (std::string(step) + ".log")); }

    support::TempFolder _folder;
    const base::Path prefix = _folder / "elsewhere/ovix";
    const base::Path work = _folder / "work";
};

TEST_F(InstalledClient, EveryProgramAndLibraryFindsTheOthersBesideItAndThePlayerHoldsThemAll) {
    std::vector<std::string> libraries;
    for (const auto& entry : std::filesystem::directory_iterator(prefix / "lib"))
        if (entry.path().extension() == ".so") libraries.push_back(entry.path().filename().string());
    EXPECT_THAT(libraries, Contains("libovix_net.so"));
    for (const std::string& library : libraries)
        EXPECT_THAT(dynamicEntries(prefix / "lib" / library, "RUNPATH"), ElementsAre("$ORIGIN")) << library;
    for (const char* program : {"ovix-player", "ovix-pack", "ovix-devserver"})
        EXPECT_THAT(dynamicEntries(prefix / "bin" / program, "RUNPATH"), ElementsAre("$ORIGIN/../lib")) << program;
    const std::vector<std::string> needed = dynamicEntries(prefix / "bin/ovix-player", "NEEDED");
    for (const std::string& library : libraries) EXPECT_THAT(needed, Contains(library));
    EXPECT_TRUE(base::isFile(prefix / "lib/cmake/Ovix/OvixConfig.cmake"));
    EXPECT_TRUE(base::isFile(prefix / "include/launcher/bridges/other_helper.h"));
}

// What the README's module section ends with, followed as a user would.
TEST_F(InstalledClient, TheSmallestGameBuildsAgainstItAndDrawsItsCube) {
    const base::Path frame = _folder / "frame.png";
    ASSERT_EQ(ship(support::sourceFolder() / "docs/smallest-game",
                   "--frames 240 --timeout 60 --size 320x180 --screenshot " + quoted(frame)),
              0)
        << log("build") << log("pack") << log("player");
    EXPECT_THAT(log("pack"), Not(HasSubstr("warning"))) << "every module signed, every $asset found";
    EXPECT_THAT(dynamicEntries(work / "build/mainhot.so", "RUNPATH"), IsEmpty());
    EXPECT_THAT(dynamicEntries(work / "build/mainhot.so", "RPATH"), IsEmpty());
    const std::string played = log("player");
    EXPECT_THAT(played, HasSubstr("mygame: in the game"));
    EXPECT_THAT(played, HasSubstr("mygame: the game server echoed message 7 over KCP: ping from mygame"));
    EXPECT_THAT(played, Not(HasSubstr("error"))) << "a clean start";
    EXPECT_THAT(played, Not(HasSubstr("No render pipeline asset"))) << "the package's own draws from the start";
    const auto image = host::gfx::decodePng(base::readFile(frame));
    const host::Color middle = image->texel(160, 90), corner = image->texel(318, 178);
    EXPECT_GT(middle.g, 2 * middle.r) << "the teal cube fills the middle of the frame";
    EXPECT_NEAR(corner.b, 0.18F, 0.02F) << "the camera's background";
    // The label's box, 24 to 824 by 24 to 72 of 1280 x 720, in texels of rows that count from the bottom.
    float label = 0;
    for (int y = 180 - 18; y < 180 - 6; ++y)
        for (int x = 6; x < 80; ++x) label = std::max(label, image->texel(x, y).r);
    EXPECT_GT(label, 0.6F) << "the white label in the top-left corner";

    // Which bundles the run fetched: the development server's lines, by the manifest's names, as the README says.
    const base::Json manifest = base::parseJson(textOf(work / "content/android/MainPackage_1.manifest"));
    std::map<std::string, std::string> names;  // By file hash.
    for (const base::Json& bundle : manifest.at("bundleList")) names[bundle.at("fileHash")] = bundle.at("bundleName");
    const std::string served = log("devserver");
    const std::regex line(R"((^|\n)200 GET /content/android/([0-9a-f]{64})\.bundle(?=\n))");
    std::vector<std::string> fetched, kept;
    for (auto match = std::sregex_iterator(served.begin(), served.end(), line); match != std::sregex_iterator();
         ++match)
        fetched.push_back(names.contains((*match)[2]) ? names[(*match)[2]] : "unknown " + (*match)[2].str());
    EXPECT_THAT(fetched, Contains("assets_mygame"));
    EXPECT_EQ(fetched.size(), names.size()) << "every bundle, once, on an empty device";
    for (const std::string& file : base::listFiles(work / "device/PackagedFiles/MainPackage/Bundles"))
        kept.push_back(names[file.substr(0, file.size() - std::string_view(".bundle").size())]);
    EXPECT_THAT(kept, UnorderedElementsAreArray(fetched)) << "the device keeps what it fetched";
}

// The sample calls every layer, the network too, from modules built as a user's are.
TEST_F(InstalledClient, TheSampleBuiltAgainstItPassesEveryStep) {
    ASSERT_EQ(ship(support::sourceFolder() / "sample", "--timeout 90"), 0) << log("build") << log("player");
    EXPECT_THAT(log("pack"), Not(HasSubstr("warning"))) << "every module signed, every $asset found";
    EXPECT_THAT(dynamicEntries(work / "build/sample/modules/mainhot.so", "NEEDED"), Contains("libovix_net.so"));
    EXPECT_THAT(dynamicEntries(work / "build/sample/modules/mainhot.so", "RUNPATH"), IsEmpty());
    const std::string played = log("player");
    EXPECT_THAT(played, HasSubstr("the game server echoed message 7 over TCP"));
    EXPECT_THAT(played, HasSubstr("8 of 8 steps passed"));
}

}  // namespace
