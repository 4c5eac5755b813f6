#include "common/config/ga_entrance.h"

#include <algorithm>

#include "base/enum_text.h"
#include "base/immortal.h"
#include "common/config/client_log.pb.h"
#include "common/config/game_cfg.h"
#include "common/core/loger.h"
#include "host/app/application.h"
#include "host/web/web_request.h"

namespace ovix::common {
namespace {

constexpr const char* channelSdkTag = "agg";

struct Outbox {
    google::protobuf::RepeatedPtrField<ClientLogOne> _logs;
    base::Bytes _stream;  ///< The frame buffer, which every send reuses.
    bool _isInit = false;
};

Outbox& outbox() {
    static base::Immortal<Outbox> instance;
    return *instance;
}

ClientLogCMsg takeWaitingRecords() {
    ClientLogCMsg message;
    message.mutable_logs()->Swap(&outbox()._logs);
    message.set_mac(host::deviceInfo().uniqueId);
    message.set_sdk(channelSdkTag);
    message.set_channel(GameCfg::channel);
    return message;
}

void writeFrame(const ClientLogCMsg& message, base::Bytes& frame) {
    frame.clear();
    base::appendInt<base::Endian::Big>(frame, GaEntrance::getId<ClientLogCMsg>());
    base::append(frame, base::asBytes(message.SerializeAsString()));
}

}  // namespace

void describe(base::TypeBuilder<GATypeEntrance>& type) {
    OVIX_VALUES(type, GATypeEntrance, tryShanBiFanJi, tryFangYuFanJi, tryShanBiKaiDun, wanJiaMeiFenZhongShouJiCiShu,
                guaiWuMeiFenZhongShouJiCiShu, guanKaZhanDouLi, lianJiYanChi, lianJiDiuBao, jueSeShangChangShiJian,
                zhanDouZhenLv, huanRenCiShu, changeToSkillMaxStep, GuideStep, BattleTime, MemoryUseage, baoQiCiShu,
                PvpBattleInfo, enterData, hardware, guide, levelPass, fpsStatistic, levelDesigner, explorePass,
                pvpStatistic);
}

void GaEntrance::Init() { outbox()._isInit = true; }

void GaEntrance::addNewGaLog(GATypeEntrance type, int paramint1) {
    const std::string typeName = base::enumName(type);
    ClientLogOne record;
    record.set_typename_(typeName);
    record.set_paramint1(paramint1);
    Add(std::move(record));
    Loger::Log(base::format("打点，打点类型：{0} 打点参数1：{1}", typeName, paramint1));
    Flush();
}

void GaEntrance::Add(ClientLogOne log) { outbox()._logs.Add(std::move(log)); }

void GaEntrance::Flush() {
    if (!outbox()._isInit || outbox()._logs.empty()) return;

    base::Bytes& frame = outbox()._stream;
    writeFrame(takeWaitingRecords(), frame);
    const std::string body = Encode(frame, static_cast<int>(frame.size()));
    try {
        host::WebRequest::post(_url(), body);
        Loger::Log("发送打点数据");
    } catch (const std::exception&) {
        // Analytics must never disturb the game; a channel without an endpoint comes here on every send.
    }
}

std::string GaEntrance::Encode(base::ByteSpan bytes, int length) {
    if (length < 0 || static_cast<std::size_t>(length) > bytes.size()) base::throwOutOfRange(length, bytes.size());
    std::string text = base::toBase64(bytes.first(length));
    std::ranges::replace(text, '+', '-');
    std::ranges::replace(text, '/', '_');
    return text;
}

const std::string& GaEntrance::_url() { return GameCfg::galog_server; }

}  // namespace ovix::common
