#pragma once

#include "base/error.h"
#include "base/number.h"
#include "host/socket/end_point.h"

namespace UNetwork {

/// End points from numeric text. Names are not resolved: they throw FormatError, like any other malformed text.
struct NetworkHelper {
    static host::EndPoint ToIPEndPoint(std::string_view host, int port) { return {host::IpAddress::parse(host), port}; }

    /// The port follows the last ":".
    static host::EndPoint ToIPEndPoint(std::string_view address) {
        const std::size_t colon = address.rfind(':');
        if (colon == address.npos) throw base::FormatError("No port in " + std::string(address));
        return ToIPEndPoint(address.substr(0, colon), base::parse<int>(address.substr(colon + 1)));
    }
};

}  // namespace UNetwork
