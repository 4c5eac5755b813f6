#pragma once

#include <cstdint>
#include <unordered_map>

#include "common/bridge/bridge_types.h"

namespace ILBridge {

/// Lets the hot-update code hand a map to code that takes only numbers: the map is stored under a new id, which is
/// passed on, and the receiver fetches the map. The script adapter empties the table after each late update, so an
/// id is good until the end of its frame. Main thread.
class ILRemoteDic {
public:
    /// 0 for null, which stores nothing; otherwise the next id, the first being 2.
    static std::uint32_t setRemoteDicData(ovix::bridge::Map data);
    /// Null for an id that is not stored.
    static ovix::bridge::Map getRemoteDicData(std::uint32_t uiId);
    /// The ids go on from where they were.
    static void clearRemoteDicData();

private:
    struct Table {
        std::unordered_map<std::uint32_t, ovix::bridge::Map> maps;
        std::uint32_t lastId = 1;
    };
    static Table& table();
};

}  // namespace ILBridge
