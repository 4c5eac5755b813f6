/*
 * Translates between EndPoint and the system's socket address structures. Callers pass `generic`
 * with `size`; calls that report an address write into the same union, and toEndPoint() reads it
 * back.
 */
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

#include "host/socket/end_point.h"

namespace host {

inline int nativeFamily(AddressFamily family) { return family == AddressFamily::V4 ? AF_INET : AF_INET6; }

/// An end point as the system calls take and give it. For this folder's sources only.
struct NativeAddress {
    union {
        sockaddr_in6 v6{};
        sockaddr_in v4;
        sockaddr generic;
    };
    // Starts as the room available, which calls that fill in an address expect here and replace by
    // the actual length.
    socklen_t size = sizeof v6;

    NativeAddress() {}

    explicit NativeAddress(const EndPoint& endPoint) {
        if (endPoint.address.family == AddressFamily::V4) {
            // The port is swapped to network order; the octets are in that order already and are
            // copied as they are.
            v4 = {.sin_family = AF_INET, .sin_port = htons(endPoint.port)};
            std::memcpy(&v4.sin_addr, endPoint.address.octets.data(), sizeof v4.sin_addr);
            size = sizeof v4;
        } else {
            v6 = {.sin6_family = AF_INET6, .sin6_port = htons(endPoint.port)};
            std::memcpy(&v6.sin6_addr, endPoint.address.octets.data(), sizeof v6.sin6_addr);
        }
    }

    EndPoint toEndPoint() const {
        IpAddress address;
        // Any other family is read as IPv6. For IPv4 the last twelve octets stay zero, so == can
        // compare whole arrays.
        if (generic.sa_family == AF_INET) {
            std::memcpy(address.octets.data(), &v4.sin_addr, sizeof v4.sin_addr);
            return {address, ntohs(v4.sin_port)};
        }
        address.family = AddressFamily::V6;
        std::memcpy(address.octets.data(), &v6.sin6_addr, sizeof v6.sin6_addr);
        return {address, ntohs(v6.sin6_port)};
    }
};

}  // namespace host
