/*
 * Sends analytics records to a local HTTP server and decodes the uploads to see what was grouped
 * together. Records made before initialisation are held back and leave in one upload; later ones
 * get an upload each. The fixture points the configuration at the server before a test body runs,
 * and the tests wait by running frames until enough requests have arrived.
 */
#include "common/config/ga_entrance.h"

#include "common/config/client_log.pb.h"
#include "common/config/game_cfg.h"
#include "host/app/application.h"
#include "support/host_test.h"
#include "support/http_server.h"

namespace {

using namespace ovix::common;
using testing::ElementsAre;

class Analytics : public support::HostTest {
protected:
    Analytics() {
        server.serve("/log", "");
        GameCfg::galog_server = server.url("/log");
        GameCfg::channel = "c1";
        host::deviceInfo().uniqueId = "dev";
    }

    // Counts requests from 1 and runs frames until that many have arrived; at() throws if the wait
    // ended without them.
    support::HttpRequest upload(std::size_t number) {
        EXPECT_TRUE(runUntil([&] { return server.requests().size() >= number; }));
        return server.requests().at(number - 1);
    }

    // Undoes the upload's encoding: the URL-safe characters go back to plain Base64, the two bytes
    // before the message are dropped, and the rest is parsed. Each record becomes "type=first
    // parameter".
    static std::vector<std::string> recordsIn(const support::HttpRequest& request) {
        std::string text = request.body;
        for (const auto& [from, to] : {std::pair{"%3d", "="}, {"-", "+"}, {"_", "/"}})
            text = base::replaceAll(text, from, to);
        ClientLogCMsg message;
        EXPECT_TRUE(message.ParseFromString(std::string(base::asText(base::fromBase64(text)).substr(2))));
        std::vector<std::string> records;
        for (const ClientLogOne& log : message.logs())
            records.push_back(base::format("{0}={1}", log.typename_(), log.paramint1()));
        return records;
    }

    support::HttpServer server;
};

TEST_F(Analytics, RecordsWaitForInitAndThenGoOneByOne) {
    GaEntrance::addNewGaLog(GATypeEntrance::tryShanBiFanJi, 1);
    GaEntrance::addNewGaLog(GATypeEntrance::pvpStatistic, -2);
    // A value without a name in the enumeration is sent as its number, "99".
    GaEntrance::addNewGaLog(GATypeEntrance{99}, 3);
    GaEntrance::Init();
    // Added after Init but before a frame has run, so it still travels with the three waiting
    // records.
    GaEntrance::addNewGaLog(GATypeEntrance::guide, 4);
    EXPECT_THAT(recordsIn(upload(1)), ElementsAre("tryShanBiFanJi=1", "pvpStatistic=-2", "99=3", "guide=4"));

    clearLog();
    GaEntrance::addNewGaLog(GATypeEntrance::enterData, 1);
    const support::HttpRequest single = upload(2);
    EXPECT_EQ(single.method + " " + single.target, "POST /log");
    EXPECT_EQ(single.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(single.body, "ByISDQoJZW50ZXJEYXRhKAEqA2RldjIDYWdnOgJjMQ%3d%3d");
    EXPECT_THAT(logLines(), ElementsAre("打点，打点类型：enterData 打点参数1：1", "发送打点数据"));
}

TEST_F(Analytics, ASendThatFailsIsSilentAndNotRetried) {
    const std::string endpoint = std::exchange(GameCfg::galog_server, "");
    GaEntrance::Init();
    GaEntrance::addNewGaLog(GATypeEntrance::guide, 1);
    // A send that succeeds logs a second line, as the test above shows; here there is just the
    // line for the record itself.
    EXPECT_THAT(logLines(), testing::SizeIs(1));

    GameCfg::galog_server = endpoint;
    GaEntrance::addNewGaLog(GATypeEntrance::guide, 2);
    // The second record arrives alone, so the first was dropped, not queued for another try.
    EXPECT_THAT(recordsIn(upload(1)), ElementsAre("guide=2"));
}

TEST(AnalyticsEncoding, IsUrlSafeAndPadded) {
    // The count limits the input: only fb ff is encoded. Plain Base64 gives "+/8=", and the
    // URL-safe form turns + into - and / into _ while keeping the padding.
    EXPECT_EQ(GaEntrance::Encode(support::hex("fbff 00"), 2), "-_8=");
    EXPECT_THROW(GaEntrance::Encode(support::hex("00"), 2), base::OutOfRangeError);
}

}  // namespace
