#include "extras/debug/gm_cfg_mgr.h"

#include "base/files.h"
#include "common/bridge/game_callbacks.h"
#include "host/app/application.h"
#include "support/host_test.h"

namespace ovix::extras {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using GmCatalogue = support::HostTest;

void serve(std::string xml) {
    HotBridge::IOtherAdapter::loadCfg = [xml = std::move(xml)](const std::string& name) {
        return name == "gmCfg.xml" ? xml : std::string();
    };
}

/// What a line takes beyond its characters.
constexpr std::int64_t lineCost = sizeof(std::string);

TEST(GmItem, ExpandsRangesAndParameters) {
    const struct {
        std::string value, param;
        std::vector<std::string> lines;
    } cases[] = {
        {"add", "1001-1003,5", {"add 1001 5", "add 1002 5", "add 1003 5"}},
        {"level", "30,1", {"level 30 1"}},
        {"v", "", {"v "}},
        {"v", "5-3", {}},
        {"v", "7-7,x", {"v 7 x"}},
        {"v", "98-101", {"v 98", "v 99", "v 100", "v 101"}},
        {"v", " 2 - 3 ,a,b", {"v 2 a b", "v 3 a b"}},
        {"v", "1-2-9", {"v 1", "v 2"}},
        {"v", "2147483646-2147483647", {"v 2147483646", "v 2147483647"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        std::int64_t room = GmCfgMgr::maximumBytes;
        expandGmItem(c.value, c.param, lines, room);
        EXPECT_EQ(lines, c.lines) << c.param;
        std::int64_t bytes = 0;
        for (const std::string& line : lines) bytes += std::ssize(line) + lineCost;
        EXPECT_EQ(GmCfgMgr::maximumBytes - room, bytes) << c.param;
    }
    for (const char* bad : {"-3-5", "a-5", "1-", "1.5-2", "1-3000000000", "5-5331325", "0-2147483647", "0-100000"}) {
        std::vector<std::string> lines{"kept"};
        std::int64_t room = GmCfgMgr::maximumBytes;
        EXPECT_THROW(expandGmItem("v", bad, lines, room), base::FormatError) << bad;
        EXPECT_THAT(lines, ElementsAre("kept")) << bad;
    }
    std::vector<std::string> longest;
    std::int64_t room = GmCfgMgr::maximumBytes;
    expandGmItem("v", "1-100000,x", longest, room);
    ASSERT_EQ(longest.size(), 100'000u);
    EXPECT_EQ(longest.back(), "v 100000 x");

    // "v 8 x", "v 9 x", "v 10 x" and their strings, taken whole or not at all.
    const std::int64_t needed = 16 + 3 * lineCost;
    std::vector<std::string> lines{"kept"};
    room = needed - 1;
    EXPECT_THROW(expandGmItem("v", "8-10,x", lines, room), base::FormatError);
    EXPECT_THAT(lines, ElementsAre("kept"));
    EXPECT_EQ(room, needed - 1);
    room = needed;
    expandGmItem("v", "8-10,x", lines, room);
    EXPECT_THAT(lines, ElementsAre("kept", "v 8 x", "v 9 x", "v 10 x"));
    EXPECT_EQ(room, 0);
}

TEST_F(GmCatalogue, ReadsGroupsInOrderAndDumpsThemAsJson) {
    serve(R"(<root>
        <group name="g"><cmd name="c"><item value="add" param="1001-1003,5"/></cmd></group>
        <other><group name="nested"/></other>
        <group name="h">
            <cmd name="a" helpCmd=" TRUE "><item value="x" param="1"/><note/><item value="y"/></cmd>
            <cmd name="b" helpCmd="1"/><cmd name="c" helpCmd="yes"/><cmd name="d"/>
        </group>
        <group name="empty"/>
    </root>)");
    const GmCfgMgr& catalogue = GmCfgMgr::me();
    ASSERT_EQ(catalogue.groupList.size(), 3u);
    const GmGroupCfg& second = catalogue.groupList[1];
    ASSERT_EQ(second.cmdList.size(), 4u);
    EXPECT_THAT(second.cmdList[0].realCmdList, ElementsAre("x 1", "y "));
    EXPECT_TRUE(second.cmdList[0].helpCmd);
    EXPECT_TRUE(second.cmdList[1].helpCmd);
    EXPECT_FALSE(second.cmdList[2].helpCmd);
    EXPECT_FALSE(second.cmdList[3].helpCmd);
    EXPECT_THAT(second.cmdList[3].realCmdList, IsEmpty());
    EXPECT_THAT(catalogue.groupList[2].cmdList, IsEmpty());

    catalogue.ToJson();
    const std::string json = base::readTextFile(base::Path(host::application().dataPath) / "_cfg/GMJson");
    EXPECT_EQ(json.substr(0, json.find(R"(,{"cmdList":[{"realCmdList":["x 1")")),
              R"([{"cmdList":[{"realCmdList":["add 1001 5","add 1002 5","add 1003 5"],"helpCmd":false,"name":"c"}],)"
              R"("name":"g"})");
    EXPECT_EQ(json.substr(json.size() - 30), R"({"cmdList":[],"name":"empty"}])");
}

TEST_F(GmCatalogue, ADamagedCatalogueIsNotMade) {
    serve(R"(<root><group name="g"><cmd name="c"><item value="v" param="-1-5"/></cmd></group></root>)");
    EXPECT_THROW(GmCfgMgr::me(), base::FormatError);
    serve("<root><group name=");
    EXPECT_THROW(GmCfgMgr::me(), base::FormatError);
    serve(R"(<roo><group><cmd><item param="5-5331325"/></cmd></group></roo>)");
    EXPECT_THROW(GmCfgMgr::me(), base::FormatError);
    serve(R"(<root><group name="a"/></root><root><group name="lost"/></root>)");
    EXPECT_THROW(GmCfgMgr::me(), base::FormatError);
    serve(std::string(R"(<root><group name="a"/></root>)") + '\0' + R"(<root><group name="lost"/></root>)");
    EXPECT_THROW(GmCfgMgr::me(), base::FormatError);
    serve(R"(<root><group name="a&#0;b"/></root>)");
    EXPECT_THROW(GmCfgMgr::me(), base::FormatError);
    serve(R"(<root><group name="fine"/></root>)");
    EXPECT_EQ(GmCfgMgr::Instance().groupList.size(), 1u);  // a later use reads it again
}

std::string item(const std::string& value, const std::string& param) {
    return R"(<item value=")" + value + R"(" param=")" + param + R"("/>)";
}

std::string catalogue(const std::string& items, const std::string& more = "") {
    return "<root><group><cmd>" + items + "</cmd></group>" + more + "</root>";
}

TEST_F(GmCatalogue, HoldsAtMostSixteenMebibytesOfLinesInAll) {
    // 16,384 lines of a word, a blank and a five-digit number: with its string each counts 1,024 bytes, and all of
    // them together exactly 2^24.
    const std::string word(1018 - lineCost, 'w');
    const std::string atTheLimit = item(word, "10000-26383");
    std::string tenItems;  // some 10 KB that would expand to 10^6 lines of 1,006 characters
    for (int i = 0; i < 10; ++i) tenItems += item(std::string(1000, 'a'), "0-99999");
    std::string shortLines;  // some 800 bytes that would expand to 2.4 million lines of a blank and a number
    for (int i = 0; i < 24; ++i) shortLines += item("", "0-99999");
    for (const std::string& xml :
         {catalogue(atTheLimit, "<group><cmd>" + item("", "") + "</cmd></group>"), catalogue(atTheLimit + item("", "")),
          catalogue(item(word + "w", "10000-26383")), catalogue(tenItems),
          catalogue(item(std::string(3000, 'b'), "0-99999")), catalogue(shortLines)}) {
        serve(xml);
        EXPECT_THROW(GmCfgMgr::me(), base::FormatError) << xml.size() << " bytes";
    }
    serve(catalogue(atTheLimit));
    const std::vector<std::string>& lines = GmCfgMgr::me().groupList.at(0).cmdList.at(0).realCmdList;
    ASSERT_EQ(lines.size(), 16'384u);
    EXPECT_EQ(lines.back(), word + " 26383");
}

}  // namespace
}  // namespace ovix::extras
