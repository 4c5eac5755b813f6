/*
 * Runs the real player as a child process on small packages written to a temporary folder, and
 * judges it by its exit code, its output and its screenshot. Each command first changes into that
 * folder, so packages, data, output and images have short relative names. The tests cover how a
 * run ends, the screenshot's size and content, and where the render pipeline asset comes from.
 */
#include <sys/wait.h>

#include "base/format.h"
#include "host/gfx/image_file.h"
#include "support/host_test.h"

namespace {

using testing::HasSubstr;

TEST(Player, ExitCodeAndMessageSayHowTheRunEnded) {
    const support::TempFolder folder;
    base::writeFile(folder / "good/builtin/first.scene", R"({"objects": [{"name": "a"}]})");
    // This scene parses as JSON but names a component type that does not exist, so the failure
    // comes from loading it.
    base::writeFile(folder / "broken/builtin/first.scene", R"({"objects": [{"components": [{"$type": "No"}]}]})");
    base::writeFile(folder / "unset/settings.json", R"({"layers": {"Far": 40}})");
    // The codes are 0 after the given number of frames, 124 when the player's own time limit ends
    // the run, 2 when it cannot start, and 143 for SIGTERM, which is 128 + 15. In that last case
    // --preserve-status passes on the player's code, where the timeout command would otherwise
    // report its own 124.
    const struct {
        const char* wrapper;
        const char* arguments;
        int exitCode;
        // Only a part of the output has to match, and an empty text matches anything; the line
        // count below is what demands silence.
        const char* output;
    } cases[] = {
        {"", "--package good --frames 3", 0, ""},
        {"", "--package good --timeout 0.1", 124, ""},
        {"timeout --preserve-status -s TERM 2", "--package good", 143, ""},
        {"", "--package good --network radio", 2, "radio"},
        {"", "--package good --size 0x4", 2, "--size"},
        {"", "--package absent", 2, "absent"},
        {"", "--package broken", 2, "first.scene: first: unknown component type \"No\""},
        {"", "--package unset", 2, "settings.json"},
    };
    for (const auto& each : cases) {
        const std::string command =
            base::format("cd '{0}' && {1} {2} --data data {3} >output 2>&1", folder.path().string(), each.wrapper,
                         support::programCommand("ovix-player"), each.arguments);
        // std::system() returns a wait status, from which WEXITSTATUS takes the code.
        const int status = std::system(command.c_str());
        const std::string output = base::readTextFile(folder / "output");
        EXPECT_EQ(WEXITSTATUS(status), each.exitCode) << each.arguments;
        EXPECT_THAT(output, HasSubstr(each.output));
        // A failed start explains itself in exactly one line, and every other ending prints none.
        EXPECT_EQ(std::ranges::count(output, '\n'), each.exitCode == 2 ? 1 : 0) << output;
    }
}

TEST(GlesPlayer, AScreenshotShowsTheLastFrameAtTheGivenSize) {
    const support::TempFolder folder;
    base::writeFile(folder / "game/builtin/stock.asset", R"({"$type": "host.gfx.StockPipelineAsset"})");
    // The scene has a camera and nothing to draw, so its green background should fill the image.
    // It finds the pipeline through its own environment component.
    base::writeFile(folder / "game/builtin/first.scene", R"({"objects": [{"components": [
        {"$type": "host.gfx.SceneEnvironment", "pipeline": {"$asset": "stock.asset"}},
        {"$type": "host.gfx.Camera", "background": [0, 1, 0, 1]}]}]})");
    const std::string command =
        base::format("cd '{0}' && {1} --data data --package game --frames 2 --size 8x4 --screenshot a.png",
                     folder.path().string(), support::programCommand("ovix-player"));
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto image = host::gfx::decodePng(base::readFile(folder / "a.png"));
    EXPECT_EQ(image->size(), host::Vec2Int(8, 4));
    // Column 4 of 8 and row 2 of 4 lie in the middle of the image, away from its edges.
    EXPECT_EQ(image->texel(4, 2), host::colors::green);
}

TEST(GlesPlayer, ThePackagesPipelineAssetDrawsFromTheFirstFrame) {
    // The first scene names no pipeline asset: the package's settings do, or the one of the default name does.
    constexpr const char* scene =
        R"({"objects": [{"components": [{"$type": "host.gfx.Camera", "background": [0, 1, 0, 1]}]}]})";
    constexpr const char* stock = R"({"$type": "host.gfx.StockPipelineAsset"})";
    const support::TempFolder folder;
    // The three packages share one scene and differ in the pipeline: "shipped" has the asset under
    // the default name, "named" points to it in its settings with a path relative to builtin, and
    // "none" has neither.
    base::writeFile(folder / "shipped/builtin/first.scene", scene);
    base::writeFile(folder / "shipped/builtin/pipeline.asset", stock);
    base::writeFile(folder / "named/builtin/first.scene", scene);
    base::writeFile(folder / "named/builtin/graphics/stock.asset", stock);
    base::writeFile(folder / "named/settings.json", R"({"pipeline": "graphics/stock.asset"})");
    base::writeFile(folder / "none/builtin/first.scene", scene);
    const struct {
        const char* package;
        host::Color shown;
        const char* output;
    } cases[] = {
        {"shipped", host::colors::green, ""},
        {"named", host::colors::green, ""},
        {"none", host::colors::black, "warning: No render pipeline asset is set, so no camera is drawn\n"},
    };
    for (const auto& each : cases) {
        const std::string command = base::format(
            "cd '{0}' && {1} --data data --package {2} --frames 2 --size 8x4 --screenshot a.png >output 2>&1",
            folder.path().string(), support::programCommand("ovix-player"), each.package);
        // A failed run stops the test here, since the image of the case before could still be in
        // the folder and be compared instead.
        ASSERT_EQ(std::system(command.c_str()), 0) << each.package;
        // The whole output is compared, so a good run prints nothing and the warning comes once,
        // not once for each of the two frames.
        EXPECT_EQ(base::readTextFile(folder / "output"), each.output) << each.package;
        EXPECT_EQ(host::gfx::decodePng(base::readFile(folder / "a.png"))->texel(4, 2), each.shown) << each.package;
    }
}

TEST(Player, APipelineAssetThatTheSettingsNameAndThePackageLacksKeepsItFromStarting) {
    const support::TempFolder folder;
    base::writeFile(folder / "app/builtin/first.scene", R"({"objects": []})");
    // This file exists but is a scene, which separates an asset of the wrong kind from one that is
    // not there.
    base::writeFile(folder / "app/builtin/graphics/first.scene", R"({"objects": []})");
    const struct {
        const char* named;
        const char* says;
    } cases[] = {
        {"graphics/stok.asset", "The built-in resources hold no pipeline asset graphics/stok.asset"},
        {"graphics/first.scene", "graphics/first.scene is not a render pipeline asset"},
    };
    for (const auto& each : cases) {
        // Doubled braces stand for single ones in the format, so the first case writes
        // {"pipeline": "graphics/stok.asset"}.
        base::writeFile(folder / "app/settings.json", base::format(R"({{"pipeline": "{0}"}})", each.named));
        // The frame limit ends the run even if the player does start, so the test cannot hang on a
        // wrong result.
        const std::string command = base::format("cd '{0}' && {1} --data data --package app --frames 2 >output 2>&1",
                                                 folder.path().string(), support::programCommand("ovix-player"));
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2) << each.named;
        EXPECT_THAT(base::readTextFile(folder / "output"), testing::HasSubstr(each.says)) << each.named;
    }
}

}  // namespace
