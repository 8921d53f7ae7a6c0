/*
 * Splits HOST:PORT text at its last colon and checks each half, writing the result only when both
 * pass, so a failed parse leaves out untouched.
 */
#include "common/HostPort.h"

namespace wire {

bool ParseHostPort(const std::string& text, bool allowPortZero, HostPort& out, std::string& error)
{
    // Searching from the end keeps an address whole: [::1]:7000 splits into [::1] and 7000.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
        error = "'" + text + "' is not HOST:PORT";
        return false;
    }
    std::string host = text.substr(0, colon);
    if (host.front() == '[' || host.back() == ']') {
        // Both brackets must be there with something between them; [] has size 2 and is refused.
        if (host.size() < 3 || host.front() != '[' || host.back() != ']') {
            error = "'" + text + "' is not HOST:PORT";
            return false;
        }
        host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string::npos) {
        error = "'" + text + "': an IPv6 address goes in brackets, [ADDRESS]:PORT";
        return false;
    }
    const std::string digits = text.substr(colon + 1);
    unsigned long port = 0;
    for (const char c : digits) {
        // At most five digits keep port at or below 99999, so it cannot overflow; 000080 is
        // refused too.
        if (c < '0' || c > '9' || digits.size() > 5) {
            error = "'" + text + "': the port must be a number 1..65535";
            return false;
        }
        port = port * 10 + static_cast<unsigned long>(c - '0');
    }
    if (port > 65535 || (port == 0 && !allowPortZero)) {
        error = "'" + text + "': the port must be a number 1..65535";
        return false;
    }
    out.host = host;
    out.port = static_cast<uint16_t>(port);
    return true;
}

}  // namespace wire
