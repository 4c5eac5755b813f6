#pragma once

#include <cstdint>

#include "base/bytes.h"
#include "common/bridge/bridge_types.h"

namespace ovix::net {

/// The HTTP calls to the game and login servers, as the hot-update code plugs them in.
struct HttpRequestBridge {
    using Completion = base::Delegate<void(int, const base::Bytes&)>;

    static inline bridge::Slot<void(bridge::Text host)> initGameHttp{"ovix::net::HttpRequestBridge::initGameHttp"};
    static inline bridge::Slot<void(bridge::Text host)> initLoginHttp{"ovix::net::HttpRequestBridge::initLoginHttp"};
    static inline bridge::Slot<void(std::uint16_t cmdId, const base::Bytes& sendData, bool isLogin,
                                    std::uint32_t callTime, Completion onComplete)>
        request{"ovix::net::HttpRequestBridge::request"};
};

/// The callers' read-only view of those slots.
struct HttpRequest {
    static constexpr const auto& initGameHttp = HttpRequestBridge::initGameHttp;
    static constexpr const auto& initLoginHttp = HttpRequestBridge::initLoginHttp;
    static constexpr const auto& request = HttpRequestBridge::request;
};

}  // namespace ovix::net
