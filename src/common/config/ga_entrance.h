#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"
#include "base/type_fwd.h"

namespace ovix::common {

class ClientLogOne;  // In "common/config/client_log.pb.h".

/// The kinds of analytics records. The names go on the wire as they are spelled here.
enum class GATypeEntrance {
    tryShanBiFanJi = 0,
    tryFangYuFanJi = 1,
    tryShanBiKaiDun = 2,
    wanJiaMeiFenZhongShouJiCiShu = 3,
    guaiWuMeiFenZhongShouJiCiShu = 4,
    guanKaZhanDouLi = 5,
    lianJiYanChi = 6,
    lianJiDiuBao = 7,
    jueSeShangChangShiJian = 8,
    zhanDouZhenLv = 9,
    huanRenCiShu = 10,
    changeToSkillMaxStep = 11,
    GuideStep = 12,
    BattleTime = 13,
    MemoryUseage = 14,
    baoQiCiShu = 15,
    PvpBattleInfo = 16,
    enterData = 17,
    hardware = 18,
    guide = 19,
    levelPass = 20,
    fpsStatistic = 21,
    levelDesigner = 22,
    explorePass = 23,
    pvpStatistic = 24,
};
void describe(base::TypeBuilder<GATypeEntrance>& type);

/// Collects analytics records and posts them to `GameCfg::galog_server`. Nothing is retried, and no failure is
/// reported. Main thread.
class GaEntrance {
public:
    /// Allows sending. The records collected so far go with the next flush.
    static void Init();

    /// Adds a record and flushes.
    static void addNewGaLog(GATypeEntrance type, int paramint1);
    static void Add(ClientLogOne log);
    /// Sends all waiting records as one message; before `Init` they go on waiting.
    static void Flush();

    /// The id that leads a frame of this message class.
    template <class Message>
    static constexpr std::uint16_t getId() {
        return static_cast<std::uint16_t>(Message::Id);
    }
    /// URL-safe Base64 of the first `length` bytes, with its padding. Throws OutOfRangeError.
    static std::string Encode(base::ByteSpan bytes, int length);

    static const std::string& _url();
};

}  // namespace ovix::common
