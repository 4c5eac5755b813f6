#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class AddressFamily { V4, V6 };

/// A numeric internet address. The default is IPv4's "any address".
struct IpAddress {
    AddressFamily family = AddressFamily::V4;
    std::array<std::uint8_t, 16> octets{};  ///< In network order; IPv4 uses the first four.

    static IpAddress any(AddressFamily family = AddressFamily::V4) { return {family}; }
    /// IPv6 may stand in brackets. Names are not resolved.
    static std::optional<IpAddress> tryParse(std::string_view text);
    /// Throws FormatError.
    static IpAddress parse(std::string_view text);

    std::string toText() const;
    friend bool operator==(const IpAddress&, const IpAddress&) = default;
};

struct EndPoint {
    IpAddress address;
    std::uint16_t port = 0;

    EndPoint() = default;
    /// Throws OutOfRangeError for a port outside 0..65535.
    EndPoint(const IpAddress& address, int port);

    /// "10.0.0.1:7000" or "[::1]:7000".
    std::string toText() const;
    friend bool operator==(const EndPoint&, const EndPoint&) = default;
};

/// Asks the system's resolver, and blocks meanwhile. Empty for an unknown name.
std::vector<IpAddress> resolveHost(const std::string& name);

}  // namespace host
