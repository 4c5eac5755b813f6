#include "extras/debug/verion_item.h"

#include "base/digest.h"
#include "base/files.h"
#include "base/module.h"
#include "base/type.h"
#include "base/type_builder.h"
#include "common/config/game_cfg.h"
#include "common/files/zip_writer.h"
#include "extras/debug/remote_debug_util.h"
#include "host/app/preferences.h"
#include "host/scene/scene_object.h"
#include "support/host_test.h"
#include "support/http_server.h"
#include "support/paths.h"

namespace ovix::extras {
namespace {

/// A tool file: a leading string, then the module in two length-prefixed records.
base::Bytes toolFile(base::ByteSpan module, std::size_t split) {
    base::Bytes file{std::byte{3}, std::byte{'a'}, std::byte{'b'}, std::byte{'c'}};
    for (const base::ByteSpan part : {module.first(split), module.subspan(split)}) {
        const auto length = static_cast<std::uint32_t>(part.size());
        for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::byte>(length >> (8 * i) & 0xFF));
        file.insert(file.end(), part.begin(), part.end());
    }
    return file;
}
base::Bytes toolFile(std::string_view module, std::size_t split) { return toolFile(base::asBytes(module), split); }

class VersionPicker : public support::HostTest {
protected:
    VersionPicker() {
        DeveloperSettings::localContentServer = server.url("/local/");
        DeveloperSettings::testContentServer = server.url("/server/");
        DeveloperSettings::trustedToolDigest = base::toHex(base::sha256(module));
        const auto scene = host::SceneObject::create("records");
        player = scene->addComponent<GameRecordPlayer>([this](GameRecordPlayer& p) {
            p.battleLoader = host::SceneObject::create("battle");
            p.versionItems = host::SceneObject::create("picker");
            for (const bool on : {false, true}) {
                auto toggle = host::SceneObject::create("cdn")->addComponent<host::ui::Toggle>();
                toggle->setIsOn(on);
                p.cdns.push_back(toggle);
            }
        });
        player->battleLoader->setActive(false);
        const auto picker = player->versionItems;
        code = picker->addComponent<host::ui::InputField>();
        res = picker->addComponent<host::ui::InputField>();
        button = picker->addComponent<host::ui::Button>();
        picker->addComponent<VerionItem>([this](VerionItem& item) {
            item.codeV = code;
            item.resV = res;
            item.loadBtn = button;
        });
    }

    void serveTool(const base::Bytes& file) {
        const base::Path plain = scratchFolder() / "tool.res", archive = scratchFolder() / "tool.zip";
        base::writeFile(plain, file);
        common::writeZip(archive, std::array{common::ZipInput{"tool.res", plain}});
        server.serve("/server/code/0.1.lib", base::readFile(archive));
    }

    /// Until the tool is loaded or refused.
    bool loadAndWait() {
        const std::size_t refusals = warnings().size();
        button->click();
        return runUntil([&] { return started() || warnings().size() > refusals; });
    }

    bool started() const { return std::ranges::count(infos(), "battle tool: started") > 0; }

    support::HttpServer server;
    const base::Bytes module = base::readFile(support::loadableModule("battle_tool"));
    host::Ref<GameRecordPlayer> player;
    host::Ref<host::ui::InputField> code, res;
    host::Ref<host::ui::Button> button;
};

TEST_F(VersionPicker, FetchesJoinsChecksAndStartsTheTool) {
    EXPECT_EQ(code->text, "0.1");
    EXPECT_EQ(res->text, "0.1");
    serveTool(toolFile(module, 5));
    res->text = "2.5";
    ASSERT_TRUE(loadAndWait());
    EXPECT_TRUE(started());
    EXPECT_TRUE(player->battleLoader->activeSelf());
    const base::Type* tool = base::findType("BattleLoader");
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(player->battleLoader->getComponent(*tool));
    EXPECT_FALSE(player->versionItems->activeSelf());
    EXPECT_EQ(player->resVer, "2.5");
    EXPECT_EQ(host::preferences::getText("picker_recoderResVTool"), "2.5");
    EXPECT_EQ(common::GameCfg::CDN, server.url("/server/"));  // the toggle that is on, not the first
}

TEST_F(VersionPicker, ADamagedOrUntrustedToolLoadsNothing) {
    base::Bytes changed = toolFile(module, 5);
    changed.back() ^= std::byte{1};
    base::Bytes longer = toolFile(module, 5);
    longer[7] = std::byte{0x7F};  // the first record claims more than the file holds
    base::Bytes negative = toolFile(module, 5);
    negative[7] = std::byte{0x80};
    for (const base::Bytes& file : {changed, longer, negative}) {
        serveTool(file);
        ASSERT_TRUE(loadAndWait());
        EXPECT_FALSE(started());
        EXPECT_FALSE(player->battleLoader->activeSelf());
    }
    DeveloperSettings::trustedToolDigest.clear();
    serveTool(toolFile(module, 5));
    ASSERT_TRUE(loadAndWait());
    EXPECT_FALSE(started());
}

TEST_F(VersionPicker, AnArchiveThatHoldsMoreThanAToolIsNeitherUnpackedNorWritten) {
    serveTool(base::Bytes(VerionItem::ToolFileLimit + 1));
    ASSERT_TRUE(loadAndWait());
    EXPECT_FALSE(started());
    EXPECT_THAT(warnings().back(), testing::HasSubstr("longer than"));
    EXPECT_FALSE(base::isFile(base::Path(common::GameCfg::PersistentDataPath()) / "debugTool.res"));
}

TEST(ToolModule, ReadsLengthPrefixedRecordsAfterTheLeadingString) {
    EXPECT_EQ(VerionItem::readToolModule(toolFile("abcdef", 2)), base::toBytes("abcdef"));
    EXPECT_EQ(VerionItem::readToolModule(base::Bytes{std::byte{0x80}}), std::nullopt);
    base::Bytes cut = toolFile("abcdef", 2);
    cut.pop_back();
    EXPECT_EQ(VerionItem::readToolModule(cut), std::nullopt);
}

}  // namespace
}  // namespace ovix::extras
