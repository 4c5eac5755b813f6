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
        {"v", " 2 - 3 ,a,b", {"v 2 a b", "v 3 a b"}},
        {"v", "1-2-9", {"v 1", "v 2"}},
        {"v", "2147483646-2147483647", {"v 2147483646", "v 2147483647"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        expandGmItem(c.value, c.param, lines);
        EXPECT_EQ(lines, c.lines) << c.param;
    }
    for (const char* bad : {"-3-5", "a-5", "1-", "1.5-2", "1-3000000000", "5-5331325", "0-2147483647", "0-100000"}) {
        std::vector<std::string> lines{"kept"};
        EXPECT_THROW(expandGmItem("v", bad, lines), base::FormatError) << bad;
        EXPECT_THAT(lines, ElementsAre("kept")) << bad;
    }
    std::vector<std::string> longest;
    expandGmItem("v", "1-100000,x", longest);
    ASSERT_EQ(longest.size(), 100'000u);
    EXPECT_EQ(longest.back(), "v 100000 x");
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
    serve(R"(<root><group name="fine"/></root>)");
    EXPECT_EQ(GmCfgMgr::Instance().groupList.size(), 1u);  // a later use reads it again
}

}  // namespace
}  // namespace ovix::extras
