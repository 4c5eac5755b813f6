#include "launcher/bridges/il_remote_dic.h"

namespace ILBridge {

ILRemoteDic::Table& ILRemoteDic::table() {
    static Table table;
    return table;
}

std::uint32_t ILRemoteDic::setRemoteDicData(ovix::bridge::Map data) {
    if (!data) return 0;
    Table& all = table();
    all.maps[++all.lastId] = std::move(data);
    return all.lastId;
}

ovix::bridge::Map ILRemoteDic::getRemoteDicData(std::uint32_t uiId) {
    const auto found = table().maps.find(uiId);
    return found == table().maps.end() ? nullptr : found->second;
}

void ILRemoteDic::clearRemoteDicData() {
    // The maps die after the table is empty, since a destructor may call back in.
    auto maps = std::move(table().maps);
    table().maps.clear();
}

}  // namespace ILBridge
