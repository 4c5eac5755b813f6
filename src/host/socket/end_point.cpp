/*
 * Turns text into numeric addresses and back, and asks the resolver for the addresses of a name.
 * Parsing and printing work on the octets in network order, while resolver results pass through
 * NativeAddress.
 */
#include "host/socket/end_point.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <utility>

#include "base/error.h"
#include "base/scope_exit.h"
#include "host/socket/native_address.h"

namespace host {

std::optional<IpAddress> IpAddress::tryParse(std::string_view text) {
    // The C string below would end at an embedded null, and whatever followed it would be ignored.
    if (text.find('\0') != text.npos) return std::nullopt;
    IpAddress address{text.find(':') == text.npos ? AddressFamily::V4 : AddressFamily::V6};
    // Brackets come off for IPv6 only; around an IPv4 address they stay and make the parse fail.
    if (address.family == AddressFamily::V6 && text.starts_with('[') && text.ends_with(']'))
        text = text.substr(1, text.size() - 2);
    if (inet_pton(nativeFamily(address.family), std::string(text).c_str(), address.octets.data()) != 1)
        return std::nullopt;
    return address;
}

IpAddress IpAddress::parse(std::string_view text) {
    if (const auto address = tryParse(text)) return *address;
    throw base::FormatError("Not a numeric IP address: " + std::string(text));
}

std::string IpAddress::toText() const {
    char text[INET6_ADDRSTRLEN];
    return inet_ntop(nativeFamily(family), octets.data(), text, sizeof text);
}

EndPoint::EndPoint(const IpAddress& address, int port) : address(address), port(static_cast<std::uint16_t>(port)) {
    // Tests the int parameter, not the member of the same name, where 65536 has already wrapped to
    // 0.
    if (!std::in_range<std::uint16_t>(port)) throw base::OutOfRangeError("Not a port: " + std::to_string(port));
}

std::string EndPoint::toText() const {
    const std::string text = address.toText();
    return (address.family == AddressFamily::V4 ? text : "[" + text + "]") + ":" + std::to_string(port);
}

std::vector<IpAddress> resolveHost(const std::string& name) {
    // One socket type, or an address would come back once per type. The family stays unspecified,
    // so IPv4 and IPv6 may both appear.
    const addrinfo hints{.ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0) return {};
    const base::ScopeExit release([&] { freeaddrinfo(found); });

    std::vector<IpAddress> addresses;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        NativeAddress native;
        // Keeps the copy below inside the union.
        if (entry->ai_addrlen > native.size) continue;
        std::memcpy(&native.v6, entry->ai_addr, entry->ai_addrlen);
        addresses.push_back(native.toEndPoint().address);
    }
    return addresses;
}

}  // namespace host
