/*
 * Checks how ParseHostPort splits "host:port" text: what it accepts, what it refuses, and port 0,
 * which its second argument allows or forbids. A refusal returns false and leaves a one-line
 * message in error.
 */
#include "common/HostPort.h"

#include <gtest/gtest.h>

#include <string>

namespace wire {
namespace {

TEST(HostPort, ReadsNamesAddressesAndBracketedIpv6)
{
    struct Case {
        const char* text;
        const char* host;
        uint16_t port;
    };
    // The brackets come off an IPv6 host, 1 and 65535 are the ends of the port range, and 080 is
    // read as decimal 80.
    const Case cases[] = {
        {"localhost:7000", "localhost", 7000},
        {"127.0.0.1:1", "127.0.0.1", 1},
        {"[::1]:65535", "::1", 65535},
        {"game.example:080", "game.example", 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HostPort out;
        std::string error;
        ASSERT_TRUE(ParseHostPort(c.text, false, out, error)) << error;
        EXPECT_EQ(out.host, c.host);
        EXPECT_EQ(out.port, c.port);
    }
}

TEST(HostPort, RefusesMalformedTextWithOneLineNamingIt)
{
    // 65536 is one past the highest port. An IPv6 address needs both brackets, as its own colons
    // would otherwise run into the one before the port.
    const char* const cases[] = {
        "", "nohost", ":7000", "host:", "host:0", "host:65536", "host:123456", "host:7x", "host:-1",
        "::1:7000", "[::1:7000", "::1]:7000", "[]:7000",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        HostPort out;
        // A marker value, which shows whether a failed parse wrote to the result.
        out.host = "kept";
        std::string error;
        EXPECT_FALSE(ParseHostPort(text, false, out, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(out.host, "kept") << "untouched on failure";
    }
}

TEST(HostPort, TakesPortZeroOnlyWhereAllowed)
{
    HostPort out;
    std::string error;
    EXPECT_FALSE(ParseHostPort("127.0.0.1:0", false, out, error));
    ASSERT_TRUE(ParseHostPort("127.0.0.1:0", true, out, error)) << error;
    EXPECT_EQ(out.port, 0);
}

}  // namespace
}  // namespace wire
