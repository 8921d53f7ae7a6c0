// Message maps: synchronous send, queued post, the base map and the default handling.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestDir.h"
#include "platform/Afx.h"
#include "platform/Host.h"

namespace {

constexpr UINT kMsgBase = WM_USER + 1;
constexpr UINT kMsgOwn = WM_USER + 2;
constexpr UINT kMsgOverridden = WM_USER + 3;
constexpr UINT kMsgPostInside = WM_USER + 4;
// Has no entry in either map, so it falls through to the default handling.
constexpr UINT kMsgUnknown = WM_USER + 99;

class BaseWindow : public CWnd {
public:
    std::vector<std::string> log;

protected:
    // Logs both parameters to show they arrive unchanged, and returns 7 so that a test can tell
    // this handler's answer from the others.
    LRESULT OnBase(WPARAM w, LPARAM l)
    {
        log.push_back("base " + std::to_string(w) + " " + std::to_string(l));
        return 7;
    }
    // Should stay out of the log when a DerivedWindow is used, since the derived map has its own
    // entry for the same message.
    LRESULT OnOverriddenInBase(WPARAM, LPARAM)
    {
        log.push_back("base overridden");
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

// The second argument names the class whose map is searched when this one has no match. That link
// is what lets a message travel from a derived window to its base.
BEGIN_MESSAGE_MAP(BaseWindow, CWnd)
ON_MESSAGE(kMsgBase, OnBase)
ON_MESSAGE(kMsgOverridden, OnOverriddenInBase)
END_MESSAGE_MAP()

class DerivedWindow : public BaseWindow {
protected:
    LRESULT OnOwn(WPARAM, LPARAM)
    {
        log.push_back("own");
        return 1;
    }
    LRESULT OnOverridden(WPARAM, LPARAM)
    {
        log.push_back("derived overridden");
        return 2;
    }
    // Posts first and logs second on purpose. If posting ran the handler at once, "own" would come
    // before "posted" in the log.
    LRESULT OnPostInside(WPARAM, LPARAM)
    {
        PostMessage(kMsgOwn, 0, 0);
        log.push_back("posted");
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedWindow, BaseWindow)
ON_MESSAGE(kMsgOwn, OnOwn)
ON_MESSAGE(kMsgOverridden, OnOverridden)
ON_MESSAGE(kMsgPostInside, OnPostInside)
ON_MESSAGE(kMsgBase + 100, OnBase)  // a base-class handler listed in a derived map
END_MESSAGE_MAP()

class MessageMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHost = std::make_unique<platform::Host>(platform::TestOptions(mDir.path()));
        std::string error;
        ASSERT_TRUE(mHost->Start(error)) << error;
    }

    // Members are destroyed in reverse order, so the host goes before the folder it was started
    // on.
    TestDir mDir;
    std::unique_ptr<platform::Host> mHost;
};

// Follows one message down each route: kMsgOwn and kMsgOverridden stop at the derived map and
// return 1 and 2, kMsgBase is found one level down and returns 7, and kMsgUnknown reaches the
// default, which returns 0 and logs nothing.
TEST_F(MessageMap, SendFindsTheOwnEntryFirstThenTheBaseMapThenTheDefault)
{
    DerivedWindow window;
    EXPECT_EQ(window.SendMessage(kMsgOwn), 1);
    EXPECT_EQ(window.SendMessage(kMsgOverridden), 2);
    EXPECT_EQ(window.SendMessage(kMsgBase, 3, -4), 7);
    EXPECT_EQ(window.SendMessage(kMsgBase + 100, 5, 6), 7);
    EXPECT_EQ(window.SendMessage(kMsgUnknown), 0);
    EXPECT_EQ(window.log, (std::vector<std::string>{"own", "derived overridden", "base 3 -4", "base 5 6"}));
    EXPECT_EQ(SendMessage(nullptr, kMsgOwn, 0, 0), 0) << "no window, no handler";
}

TEST_F(MessageMap, PostIsDeliveredAfterTheCurrentMessage)
{
    DerivedWindow window;
    window.SendMessage(kMsgPostInside);
    EXPECT_EQ(window.log, std::vector<std::string>{"posted"}) << "not handled inside the sender";
    // The queue is emptied here by hand, standing in for the frame loop, so the test can look at
    // the log before and after delivery.
    mHost->DeliverPosted();
    EXPECT_EQ(window.log, (std::vector<std::string>{"posted", "own"}));
    mHost->DeliverPosted();
    EXPECT_EQ(window.log.size(), 2u) << "delivered once";
}

TEST_F(MessageMap, PostsToADestroyedWindowAreDropped)
{
    auto window = std::make_unique<DerivedWindow>();
    EXPECT_TRUE(window->PostMessage(kMsgOwn));
    // The window dies with its message still queued. Delivery must notice that, because a call
    // through the old pointer would touch freed memory; getting past DeliverPosted is the whole
    // check.
    window.reset();
    mHost->DeliverPosted();
    SUCCEED();
}

TEST_F(MessageMap, CloseOfTheMainWindowEndsTheProgramAndOfAnotherDoesNot)
{
    DerivedWindow main;
    DerivedWindow other;
    mHost->SetMainWindow(&main);
    EXPECT_EQ(AfxGetMainWnd(), &main);
    // WM_CLOSE has no entry in these maps, so the default handling answers it, and it asks for the
    // end of the program only when the window is the registered main one.
    other.SendMessage(WM_CLOSE);
    EXPECT_FALSE(mHost->QuitRequested());
    main.SendMessage(WM_CLOSE);
    EXPECT_TRUE(mHost->QuitRequested());
}

TEST_F(MessageMap, IconResourceIsLoadedOnceAndShownByTheMainWindowOnly)
{
    // Icon 128 of the module is the image Zelvaran/Icons/128.png of the resource folder.
    std::filesystem::create_directories(mDir.path() + "/Zelvaran/Icons");
    // The image must be on disk before the first LoadIcon call, since the number 128 is turned
    // into a file name in the resource folder. Its content does not matter here.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 32, 24, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(IMG_SavePNG(pixels, (mDir.path() + "/Zelvaran/Icons/128.png").c_str()), 0);
    SDL_FreeSurface(pixels);

    const HICON icon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(128));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(128)), icon) << "one icon per resource";
    EXPECT_EQ(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(129)), nullptr) << "no such image";
    EXPECT_EQ(LoadIcon(AfxGetResourceHandle(), "IDI_GAME"), nullptr) << "only numbered resources";

    DerivedWindow main;
    DerivedWindow other;
    mHost->SetMainWindow(&main);
    // SetIcon returns the icon that was there before, so the first call for each size gives null.
    // TRUE stands for the large icon and FALSE for the small one, and the two are kept apart.
    EXPECT_EQ(other.SetIcon(icon, TRUE), nullptr);
    EXPECT_EQ(other.GetIcon(TRUE), icon);
    EXPECT_EQ(mHost->WindowIcon(), nullptr) << "not the main window";
    EXPECT_EQ(main.SetIcon(icon, FALSE), nullptr);
    EXPECT_EQ(mHost->WindowIcon(), icon) << "the small icon while there is no large one";
    EXPECT_EQ(main.GetIcon(TRUE), nullptr);
    EXPECT_EQ(main.SetIcon(icon, TRUE), nullptr);
    // Clearing the large icon leaves the small one set earlier, so the host window falls back to
    // that instead of showing none.
    EXPECT_EQ(main.SetIcon(nullptr, TRUE), icon) << "gives back the icon it replaces";
    EXPECT_EQ(mHost->WindowIcon(), icon);
}

// Sending goes straight through the message map and needs no host, while posting needs the host's
// queue and so returns false. The clock, the main window and the icons also give zero or null.
TEST(MessageMapWithoutHost, PostFailsAndSendStillWorks)
{
    DerivedWindow window;
    EXPECT_FALSE(window.PostMessage(kMsgOwn));
    EXPECT_EQ(window.SendMessage(kMsgOwn), 1);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(timeGetTime(), 0u);
    EXPECT_EQ(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(128)), nullptr);
}

TEST(AfxIsValidAddress, RefusesNullAndWrappingRanges)
{
    int value = 0;
    EXPECT_TRUE(AfxIsValidAddress(&value, sizeof(value)));
    EXPECT_FALSE(AfxIsValidAddress(nullptr, 1));
    // The address is two below the highest one, so adding 16 runs past the top of the address
    // space and comes round to 13. A check that only compared with null would accept it.
    EXPECT_FALSE(AfxIsValidAddress(reinterpret_cast<const void*>(~uintptr_t{0} - 2), 16));
}

}  // namespace
