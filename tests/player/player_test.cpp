#include <sys/wait.h>

#include "base/format.h"
#include "host/gfx/image_file.h"
#include "support/host_test.h"

namespace {

using testing::HasSubstr;

TEST(Player, ExitCodeAndMessageSayHowTheRunEnded) {
    const support::TempFolder folder;
    base::writeFile(folder / "good/builtin/first.scene", R"({"objects": [{"name": "a"}]})");
    base::writeFile(folder / "broken/builtin/first.scene", R"({"objects": [{"components": [{"$type": "No"}]}]})");
    base::writeFile(folder / "unset/settings.json", R"({"layers": {"Far": 40}})");
    const struct {
        const char* wrapper;
        const char* arguments;
        int exitCode;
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
        const int status = std::system(command.c_str());
        const std::string output = base::readTextFile(folder / "output");
        EXPECT_EQ(WEXITSTATUS(status), each.exitCode) << each.arguments;
        EXPECT_THAT(output, HasSubstr(each.output));
        EXPECT_EQ(std::ranges::count(output, '\n'), each.exitCode == 2 ? 1 : 0) << output;
    }
}

TEST(GlesPlayer, AScreenshotShowsTheLastFrameAtTheGivenSize) {
    const support::TempFolder folder;
    base::writeFile(folder / "game/builtin/stock.asset", R"({"$type": "host.gfx.StockPipelineAsset"})");
    base::writeFile(folder / "game/builtin/first.scene", R"({"objects": [{"components": [
        {"$type": "host.gfx.SceneEnvironment", "pipeline": {"$asset": "stock.asset"}},
        {"$type": "host.gfx.Camera", "background": [0, 1, 0, 1]}]}]})");
    const std::string command =
        base::format("cd '{0}' && {1} --data data --package game --frames 2 --size 8x4 --screenshot a.png",
                     folder.path().string(), support::programCommand("ovix-player"));
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto image = host::gfx::decodePng(base::readFile(folder / "a.png"));
    EXPECT_EQ(image->size(), host::Vec2Int(8, 4));
    EXPECT_EQ(image->texel(4, 2), host::colors::green);
}

}  // namespace
