/*
 * Checks the global configuration's paths, addresses and local texts, and the parsing and
 * comparing of version numbers. A version text is read line by line, with defaults for what is
 * absent; the resulting versions compare by their major and minor numbers alone.
 */
#include "common/config/game_cfg.h"

#include "support/host_test.h"

namespace {

using namespace ovix::common;
using Configuration = support::HostTest;
using testing::ElementsAre;

TEST_F(Configuration, PathsAndAddressesEndInASlash) {
    EXPECT_EQ(GameCfg::PersistentDataPath(), dataFolder().string() + "/");
    EXPECT_EQ(GameCfg::LogFolder(), dataFolder().string() + "/loger/");
    GameCfg::InitCfg();
    EXPECT_EQ(GameCfg::StreamingDataPath, streamingFolder().string() + "/");

    GameCfg::serverAddr = "http://main";
    EXPECT_EQ(GameCfg::getBaseUrl(false), "http://main/");
    // The flag selects another address, which this test has not set, so just the added slash
    // remains.
    EXPECT_EQ(GameCfg::getBaseUrl(true), "/");

    GameCfg::InitMainVersionFileName("xx");
    EXPECT_THAT(infos(), ElementsAre("main server version Name:android_v_xx.txt"));
}

TEST_F(Configuration, AMissingTextDiffersFromAnEmptyOne) {
    GameCfg::localLanguageMaps["blank"] = "";
    EXPECT_EQ(GameCfg::getLocalLang("blank"), "");
    // A missing key gives no value, which lets callers tell it from a text that is deliberately
    // blank.
    EXPECT_EQ(GameCfg::getLocalLang("missing"), std::nullopt);
}

// Expected texts list major.minor, the quoted version string, the code version and the battle
// version. In the fourth row the later ResV wins, its third number stays only in the string, what
// follows the second colon is dropped, and the line with a space before CodeV is ignored. A battle
// version of 0 reads as 1.
TEST_F(Configuration, VersionTextsParseLineByLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"ResV:1.2\nCodeV:3.4\nBattleV:7", "1.2 '1.2' 3.4 7"},
        {"ResV:1.2\r\nCodeV:3.4\r\nBattleV:0\r\n", "1.2 '1.2' 3.4 1"},
        {"", "0.1 '0.1' 0.1 1"},
        {"ResV:9.9\nResV: 1.2.3:x\n CodeV:5.5", "1.2 '1.2.3' 0.1 1"},
        {"ResV:2", "0.1 '' 0.1 1"},
    };
    for (const auto& [text, expected] : cases) {
        const GameVersion version(text);
        const VersionInfo& res = version.resVersion();
        EXPECT_EQ(base::format("{0}.{1} '{2}' {3} {4}", res.majorVersion(), res.minorVersion(), res.versionStr(),
                               version.codeVersion().versionStr(), version.battleVersion()),
                  expected);
    }
    // A version without a minor part is logged, not thrown: the numbers keep their default 0.1 and
    // the string is empty. A part that is not a number does throw.
    EXPECT_THAT(errors(), ElementsAre("版本号信息错误: 2"));
    for (const char* bad : {"ResV:a.1", "CodeV:1.", "BattleV:x"})
        EXPECT_THROW(GameVersion{bad}, base::FormatError) << bad;
}

TEST_F(Configuration, VersionsCompareAsNumbersMajorFirst) {
    EXPECT_TRUE(VersionInfo("2.0").isBig(VersionInfo("1.9")));
    // As decimals 1.10 would be below 1.9; as separate numbers, 10 is above 9.
    EXPECT_TRUE(VersionInfo("1.10").isBig(VersionInfo("1.9")));
    EXPECT_FALSE(VersionInfo("1.2.9").isBig(VersionInfo("1.2")));
    EXPECT_TRUE(VersionInfo("1.2.9").isSame(VersionInfo("1.2")));
    // Compares the major part only, so equal majors give false although 9 is above 2.
    EXPECT_FALSE(VersionInfo("1.9").isMajorVersionBig(VersionInfo("1.2")));
}

}  // namespace
