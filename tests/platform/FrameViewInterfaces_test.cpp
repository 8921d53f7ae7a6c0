// Both kinds of game view answer QueryInterface alike: themselves by interface name, else null.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestDir.h"
#include "platform/CGameFrameView.h"
#include "platform/CZRKGameFrameView.h"
#include "platform/Host.h"

namespace {

// An empty draw is enough here: the test queries interfaces and renders no frame.
class View : public CZRKGameFrameView {
public:
    void draw(gcn::Graphics*) override {}
};

template <class T>
void ExpectInterfaces(T& view)
{
    struct Case {
        const char* name;
        void* expected;
    };
    // QueryInterface hands back a raw pointer, so each expected value is cast to the very base
    // asked for: with several bases, their addresses inside one object can differ.
    const Case cases[] = {
        {"IUnknownEx", static_cast<IUnknownEx*>(&view)},
        {"IGameFrameView", static_cast<IGameFrameView*>(&view)},
        {"IGameFrameViewX", nullptr},
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        EXPECT_EQ(view.QueryInterface(c.name, 0), c.expected);
    }
}

TEST(FrameViewInterfaces, BothViewKindsAnswerByInterfaceName)
{
    // Locals are destroyed in reverse order, so both views go before the Host and the Host before
    // its folder.
    TestDir dir;
    platform::Host host(platform::TestOptions(dir.path()));
    std::string error;
    ASSERT_TRUE(host.Start(error)) << error;

    CGameFrameView legacy(true, 24);
    ExpectInterfaces(legacy);
    View view;
    ExpectInterfaces(view);
}

}  // namespace
