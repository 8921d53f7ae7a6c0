#pragma once

// "HOST:PORT" as the command lines take it: a host name or address (an IPv6 address in
// brackets, "[::1]:7000") and a decimal port 1..65535, or 0 where the caller allows it.

#include <cstdint>
#include <string>

namespace wire {

struct HostPort {
    std::string host;
    uint16_t port = 0;
};

// False with a one-line reason in error when text is not HOST:PORT.
bool ParseHostPort(const std::string& text, bool allowPortZero, HostPort& out, std::string& error);

}  // namespace wire
