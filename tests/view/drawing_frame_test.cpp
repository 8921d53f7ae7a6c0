/*
 * Checks what the view draws, in two ways. Host().RunFrame() renders a frame whose pixels and
 * texts are read back from the host, while DrawLogged() has the view draw onto a RecordingSurface,
 * which keeps the images with their order and positions. Tests set the view's state through its
 * handlers or directly through Peer, draw, and then compare. Texts are recorded by the host in
 * both cases, and DrawLogged() clears the earlier ones first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/ZRKHgeButton.h"
#include "platform/ZRKHgeImage.h"
#include "tests/support/RecordingSurface.h"
#include "uikit/VLImage.h"
#include "tests/view/ViewTestSupport.h"

namespace view_test {
namespace {

class CZRKGameClientViewDrawing : public ViewFixture {
protected:
    void SetUp() override
    {
        // The strips are registered between the base set-up and Load(), so that the view finds
        // these wide images when it loads.
        ViewFixture::SetUp();
        // Digit strips wide enough for ten cells, so that every digit drawn is logged.
        for (const char* strip : {"num/rightup.png", "lutime/zv_num_gametime.png", "num/beginidx_lan.png",
                                  "num/beginidx_huang.png", "num/zv_num_get.png", "num/zv_num_gold.png"})
            mResources.Image(std::string("Zelvaran/Image/") + strip, 100, 10, kFillerColour);
        Load();
    }

    // Applies a period state (through a change, so that the state is really taken) and draws.
    void DrawPeriod(int32_t state, int32_t countdown)
    {
        // Picks a state that differs from the wanted one: closed before open, and open before
        // closed or an unknown state such as 5.
        const int32_t other = state == PERIOD_STATE_OPEN ? PERIOD_STATE_CLOSED : PERIOD_STATE_OPEN;
        const CMD_GF_ZLVR_PeriodState_C before{other, 20240105, countdown};
        View().OnPeriodState(&before);
        const CMD_GF_ZLVR_PeriodState_C record{state, 20240105, countdown};
        View().OnPeriodState(&record);
        Host().RunFrame();
    }

    // One frame drawn onto a log of its images; the texts it draws are in Host().Texts().
    RecordingSurface DrawLogged()
    {
        RecordingSurface log;
        // Without this, a text from an earlier frame could satisfy a check on the new one.
        Host().ClearRecordings();
        View().draw(&log);
        return log;
    }

    // The first text drawn that reads text (code page 936), or null.
    const platform::DrawnText* Text(const std::string& text) const
    {
        // The result points into the host's recordings, so it must be used before the next
        // DrawLogged() clears them.
        for (const platform::DrawnText& drawn : mHost->Texts()) {
            if (drawn.text == text)
                return &drawn;
        }
        return nullptr;
    }

    // Expects text drawn once or more, with font k of the view at (x, y).
    void ExpectText(const std::string& text, int font, int x, int y)
    {
        // The first match is the one judged, so a text drawn at several places is checked at the
        // first of them.
        const platform::DrawnText* drawn = Text(text);
        // A fatal check ends this helper but not the test that called it.
        ASSERT_NE(drawn, nullptr) << text;
        EXPECT_EQ(drawn->font, Peer::Fonts(View())[font]) << text;
        EXPECT_EQ(drawn->x, x) << text;
        EXPECT_EQ(drawn->y, y) << text;
    }

    ZRKHgeButton* WatchButton() { return Peer::TabButtons(View())[4]; }
};

TEST_F(CZRKGameClientViewDrawing, TableShowsBackgroundAndPlatformButtons)
{
    Host().RunFrame();
    EXPECT_EQ(Host().ReadPixel(5, 300), kBackgroundColour);
    // The tab buttons and the confirm button are the view's children, drawn by the platform.
    EXPECT_EQ(Host().ReadPixel(178 + 5, 10 + 5), kButtonColour);
    EXPECT_EQ(Host().ReadPixel(658 + 95, 10 + 35), kButtonColour);
    EXPECT_EQ(Host().ReadPixel(785 + 5, 615 + 5), kButtonColour);
    // Hidden buttons are not drawn.
    EXPECT_EQ(Host().ReadPixel(1200 + 5, 114 + 5), kBackgroundColour);
}

TEST_F(CZRKGameClientViewDrawing, WatchTabHasNoTableBackground)
{
    // Set directly, without the tab command, so that the drawing alone is tested.
    Peer::Tab(View()) = TAB_WATCH;
    Host().RunFrame();
    EXPECT_NE(Host().ReadPixel(5, 300), kBackgroundColour);
}

TEST_F(CZRKGameClientViewDrawing, PeriodHeaderFollowsTheState)
{
    struct Case {
        const char* name;
        int32_t state;
        int32_t countdown;
        uint32_t top;     // at (805, 15)
        uint32_t bottom;  // at (805, 45)
    };
    // The two sample points lie in the upper and lower half of the header. At 999 both show the
    // wait header; at 1500 the hint covers the upper point and the lower one shows plain
    // background.
    const Case cases[] = {
        {"open", PERIOD_STATE_OPEN, 30, kNowBetColour, kNowBetColour},
        {"closed", PERIOD_STATE_CLOSED, 30, kNowWaitColour, kNowWaitColour},
        {"closed at 999 s", PERIOD_STATE_CLOSED, 999, kNowWaitColour, kNowWaitColour},
        // A long wait shows the upper half of the header under its hint.
        {"closed for long", PERIOD_STATE_CLOSED, 1500, kWaitHintColour, kBackgroundColour},
        {"unknown state", 5, 30, kBackgroundColour, kBackgroundColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawPeriod(c.state, c.countdown);
        EXPECT_EQ(Host().ReadPixel(805, 15), c.top);
        EXPECT_EQ(Host().ReadPixel(805, 45), c.bottom);
    }
}

TEST_F(CZRKGameClientViewDrawing, PopupsAreDrawnWhileRaised)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the view comes
        // in as an argument.
        void (*raise)(CZRKGameClientView&);
        int x, y;  // inside the popup's backdrop
    };
    const Case cases[] = {
        {"bet placed", [](CZRKGameClientView& v) { v.ShowBetPlacedPopup(true); }, 405, 209},
        {"not enough gold", [](CZRKGameClientView& v) { v.ShowNotEnoughGoldPopup(); }, 405, 209},
        {"gold limit", [](CZRKGameClientView& v) { v.ShowGoldLimitPopup(); }, 405, 209},
        {"no chase records", [](CZRKGameClientView& v) { Peer::PopupNoChaseRecords(v) = true; }, 405, 209},
        {"won", [](CZRKGameClientView& v) { Peer::PopupWon(v) = true; }, 232, 254},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A frame before raising shows that the spot is not filler already, which also proves that
        // the previous case's popup is gone.
        Host().RunFrame();
        EXPECT_NE(Host().ReadPixel(c.x, c.y), kFillerColour);
        c.raise(View());
        Host().RunFrame();
        EXPECT_EQ(Host().ReadPixel(c.x, c.y), kFillerColour);
        // ClosePopups() leaves the won popup up, so its flag is cleared by hand on the next line.
        View().ClosePopups();
        Peer::PopupWon(View()) = false;
    }
}

TEST_F(CZRKGameClientViewDrawing, FrameIsDrawnInItsOrder)
{
    // Everything in the list below must be showing at once, or its place in the order could not be
    // compared. Closed with 30 left selects the full wait header, and the hover flag brings up the
    // gain panel.
    Peer::CaretVisible(View()) = true;
    Peer::PopupNoChaseRecords(View()) = true;
    Peer::PopupNotEnoughGold(View()) = true;
    Peer::PeriodState(View()) = PERIOD_STATE_CLOSED;
    Peer::PeriodCountdown(View()) = 30.0f;
    Peer::GainPanelHover(View()) = true;
    const RecordingSurface log = DrawLogged();
    const int order[] = {
        log.IndexOf(Peer::BackgroundImage(View())),
        log.IndexOf(Peer::SingleComboPanelImage(View())),
        log.IndexOf(Peer::CaretImage(View())),
        log.IndexOf(Peer::NoChaseTextImage(View())),
        log.IndexOf(Peer::NotEnoughGoldTextImage(View())),
        log.IndexOf(Peer::NowWaitImage(View())),
        log.IndexOf(Peer::NoBeginBlueImage(View())),
        log.IndexOf(Peer::GainPanelImage(View())),
    };
    // The background must be the very first image drawn, since anything before it would be painted
    // over.
    EXPECT_EQ(order[0], 0);
    // The bound is the number of images in order and has to change with that list.
    for (int i = 1; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(order[i - 1], order[i]);
    }
}

TEST_F(CZRKGameClientViewDrawing, PlayerNameAndGoldAreSeenOnEveryTab)
{
    const int32_t tabs[] = {BET_KIND_SINGLE, BET_KIND_COMBO, BET_KIND_DRAGON_TIGER, BET_KIND_SUM, TAB_WATCH};
    for (int32_t tab : tabs) {
        SCOPED_TRACE(tab);
        Peer::Tab(View()) = tab;
        Host().RunFrame();
        ExpectText("昵称:最标准的七个字", 1, 17, 625);
        ExpectText("80000", 2, 45, 650);
        ExpectText("5000", 2, 45, 673);
    }
}

TEST_F(CZRKGameClientViewDrawing, NameWithoutTerminatorIsReadToItsEnd)
{
    // Fills the whole array and leaves no terminating zero, so the drawing has to stop at the
    // array's end, after 32 characters. The sizeof relies on Peer::PlayerName yielding the array
    // itself and not a pointer.
    std::memset(Peer::PlayerName(View()), 'n', sizeof Peer::PlayerName(View()));
    DrawLogged();
    ExpectText("昵称:" + std::string(32, 'n'), 1, 17, 625);
}

TEST_F(CZRKGameClientViewDrawing, OddsPrintBareWhenWholeAndInBracketsOtherwise)
{
    struct Case {
        float odds;
        const char* text;
    };
    // A fraction prints with no padding zeros: 9.8 gives 9.8, not 9.80.
    const Case cases[] = {{0.0f, "0"},         {5.0f, "5"},          {118.0f, "118"},     {888888.0f, "888888"},
                          {1.95f, "(1.95倍)"}, {9.8f, "(9.8倍)"}, {1.5f, "(1.5倍)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.odds);
        Peer::Odds(View()) = c.odds;
        DrawLogged();
        const platform::DrawnText* odds = nullptr;
        for (const platform::DrawnText& drawn : Host().Texts()) {
            // Looked up by position, because a short text such as "0" can also stand elsewhere,
            // for instance as the number of units.
            if (drawn.x == 568 && drawn.y == 634)
                odds = &drawn;
        }
        ASSERT_NE(odds, nullptr);
        EXPECT_EQ(odds->font, Peer::Fonts(View())[2]);
        EXPECT_EQ(odds->text, c.text);
    }
}

TEST_F(CZRKGameClientViewDrawing, UnitsAndMaximumWinAreDrawnInEveryState)
{
    struct Case {
        int32_t units;
        int32_t win;
        const char* unitsText;
        const char* winText;
    };
    // Zero units and zero win are still written out, not left blank. The large win, 2000000000,
    // still fits in int32_t.
    const Case cases[] = {{0, 0, "0", "最大收益:0"}, {37, 2000000000, "37", "最大收益:2000000000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        Peer::Units(View()) = c.units;
        Peer::PotentialWin(View()) = c.win;
        DrawLogged();
        ExpectText(c.unitsText, 0, 689, 646);
        ExpectText("注", 11, 746, 646);
        ExpectText(c.winText, 2, 485, 661);
        // Drawing also leaves the same digits in the view's own units buffer.
        EXPECT_STREQ(Peer::UnitsText(View()), c.unitsText);
    }
}

TEST_F(CZRKGameClientViewDrawing, CaptionRuleTextAndCaret)
{
    std::strcpy(Peer::BetCaption(View()), "单注 冠军 1号车");
    // The caret is drawn exactly at these stored coordinates, so values set here must come back in
    // the log.
    Peer::UnitsTextX(View()) = 707;
    Peer::UnitsTextY(View()) = 644;
    RecordingSurface log = DrawLogged();
    ExpectText("单注 冠军 1号车", 1, 200, 660);
    ExpectText("*1注 = 10000金,下注后所持金币不得低于20000，如果领奖后身上金币超过20亿，超过的部分将不能到账。", 8,
               200, 600);
    // The log can be searched for an image that was not drawn; the result is then empty.
    EXPECT_TRUE(log.Of(Peer::CaretImage(View())).empty());

    Peer::CaretVisible(View()) = true;
    log = DrawLogged();
    const std::vector<RecordingSurface::Drawn> caret = log.Of(Peer::CaretImage(View()));
    ASSERT_EQ(caret.size(), 1u);
    EXPECT_EQ(caret[0].x, 707.0f);
    EXPECT_EQ(caret[0].y, 644.0f);
}

TEST_F(CZRKGameClientViewDrawing, OpeningHoursStandFromTheColonWidth)
{
    const RecordingSurface log = DrawLogged();
    // The layout is measured in colon widths, so the expected positions follow the loaded image
    // and not a fixed size.
    const int w = Peer::ColonImage(View())->GetWidth();
    // 9, 0, 4, 23 (two digits), 57 (two digits): seven digits in all, the numbers where they begin.
    const std::vector<RecordingSurface::Drawn> digits = log.Of(Peer::GameTimeDigits(View()));
    ASSERT_EQ(digits.size(), 7u);
    const float expected[] = {79.0f + 0 * w, 79.0f + 2 * w, 79.0f + 3 * w, 79.0f + 5 * w, 79.0f + 8 * w};
    // Indexes in the log of each number's first digit: 23 takes entries 3 and 4, so 57 begins at
    // 5. Entries 4 and 6 are second digits and their positions are not checked.
    const int firsts[] = {0, 1, 2, 3, 5};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(digits[firsts[i]].x, expected[i]);
    }
}

TEST_F(CZRKGameClientViewDrawing, CountdownDigitsOnlyForAShortNonNegativeWait)
{
    struct Case {
        const char* name;
        int32_t state;
        float countdown;
        float countdownX;  // 0: no countdown digits
    };
    // A countdown starts at x 915 when open and 940 when closed. A negative value draws no digits
    // in either state, nor does a closed wait of 1500.
    const Case cases[] = {
        {"open", PERIOD_STATE_OPEN, 30.0f, 915.0f},
        {"open, negative", PERIOD_STATE_OPEN, -1.0f, 0.0f},
        {"closed", PERIOD_STATE_CLOSED, 999.0f, 940.0f},
        {"closed, negative", PERIOD_STATE_CLOSED, -1.0f, 0.0f},
        {"closed for long", PERIOD_STATE_CLOSED, 1500.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Peer::PeriodState(View()) = c.state;
        Peer::PeriodCountdown(View()) = c.countdown;
        // A one-digit period makes the expected count of period digits exactly one.
        Peer::Period(View()) = 7;
        const RecordingSurface log = DrawLogged();
        int periodDigits = 0;
        int countdownDigits = 0;
        float countdownX = 0.0f;
        // Period and countdown share one digit strip, so the row tells them apart: y 10 for the
        // period, y 35 for the countdown.
        for (const RecordingSurface::Drawn& e : log.Of(Peer::HeaderDigits(View()))) {
            if (e.y == 10.0f) {
                ++periodDigits;
            } else if (e.y == 35.0f) {
                // Keeps the x of the first digit: 999 logs three, and the first must stand at 940.
                // With no digits countdownX stays 0, the value the cases use for none.
                if (countdownDigits++ == 0)
                    countdownX = e.x;
            }
        }
        EXPECT_EQ(periodDigits, 1);
        EXPECT_EQ(countdownX, c.countdownX);
    }
}

TEST_F(CZRKGameClientViewDrawing, LongWaitShowsTheUpperHalfOfTheHeader)
{
    Peer::PeriodState(View()) = PERIOD_STATE_CLOSED;
    Peer::PeriodCountdown(View()) = 1500.0f;
    const RecordingSurface log = DrawLogged();
    const std::vector<RecordingSurface::Drawn> header = log.Of(Peer::NowWaitImage(View()));
    ASSERT_EQ(header.size(), 1u);
    // Drawn as a region at full width and half height, so the lower half of the image is left out.
    EXPECT_EQ(header[0].form, RecordingSurface::kRegion);
    EXPECT_EQ(header[0].height, Peer::NowWaitImage(View())->getHeight() / 2);
    EXPECT_EQ(header[0].width, Peer::NowWaitImage(View())->getWidth());
    // The hint has to come later in the frame to lie on top of the header.
    EXPECT_LT(log.IndexOf(Peer::NowWaitImage(View())), log.IndexOf(Peer::WaitHintImage(View())));
}

TEST_F(CZRKGameClientViewDrawing, WatchBadgeFollowsTheSequenceAndTheButton)
{
    struct Case {
        const char* name;
        bool countdownBadge;
        int32_t preRaceCountdown;
        bool raceBadge;
        bool watchEnabled;
        ZRKHgeImage* (*image)(CZRKGameClientView&);  // null: the race-running badge
        int dx;
    };
    // An enabled watch button goes with the blue image, a disabled one with the yellow. At -1 the
    // countdown is over: although its flag is still set, the badge is the idle image at offset 38
    // in place of 26.
    const Case cases[] = {
        {"countdown, blue", true, 7, false, true, [](CZRKGameClientView& v) { return Peer::BeginBlueImage(v); }, 26},
        {"countdown, yellow", true, 7, false, false,
         [](CZRKGameClientView& v) { return Peer::BeginYellowImage(v); }, 26},
        {"countdown over", true, -1, false, true, [](CZRKGameClientView& v) { return Peer::NoBeginBlueImage(v); },
         38},
        {"race running", false, 0, true, true, nullptr, 30},
        {"idle, yellow", false, 0, false, false,
         [](CZRKGameClientView& v) { return Peer::NoBeginYellowImage(v); }, 38},
    };
    const int bx = WatchButton()->getX();
    const int by = WatchButton()->getY();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four inputs are written for every case, so nothing carries over from the one before.
        Peer::CountdownBadge(View()) = c.countdownBadge;
        Peer::PreRaceCountdown(View()) = c.preRaceCountdown;
        Peer::RaceBadge(View()) = c.raceBadge;
        WatchButton()->setEnabled(c.watchEnabled);
        const RecordingSurface log = DrawLogged();
        if (c.image != nullptr) {
            const std::vector<RecordingSurface::Drawn> badge = log.Of(c.image(View()));
            ASSERT_EQ(badge.size(), 1u);
            EXPECT_EQ(badge[0].x, float(bx + c.dx));
            EXPECT_EQ(badge[0].y, float(by + 37));
        } else {
            // This badge is recognised by its rotated form and its place beside the button, not by
            // its image.
            bool found = false;
            for (const RecordingSurface::Drawn& e : log.drawn)
                found = found || (e.form == RecordingSurface::kRegionRotated && e.x == float(bx + c.dx) && e.y == by + 37.0f);
            EXPECT_TRUE(found);
        }
        // A countdown of 7 draws one digit at (bx + 69, by + 38); at -1, or without the countdown
        // badge, that point must stay empty.
        const bool countdownDigits = c.countdownBadge && c.preRaceCountdown >= 0;
        int digits = 0;
        for (RecordingSurface::Drawn e : log.drawn)
            digits += e.x == float(bx + 69) && e.y == float(by + 38);
        EXPECT_EQ(digits, countdownDigits ? 1 : 0);
    }
}

TEST_F(CZRKGameClientViewDrawing, PopupsRaisedTogetherAreDrawnInOrderAndClosedByOneOk)
{
    View().ShowGoldLimitPopup();
    View().ShowNotEnoughGoldPopup();
    Peer::PopupWon(View()) = true;
    RecordingSurface log = DrawLogged();
    // The gold limit text is three separate draws, 24 pixels apart: 250, 274 and 298.
    ExpectText("你的金币已达上限，", 15, 445, 250);
    ExpectText("请把多余金币存进银行或者购买其他道具，", 15, 445, 274);
    ExpectText("否则将不能再领取奖励。", 15, 445, 298);
    const int goldLimit = log.IndexOf(Peer::HintBackdropImage(View()));
    // Both popups use the same backdrop image, so the second search starts just after the first
    // hit to find the other one.
    const int notEnough = log.IndexOf(Peer::HintBackdropImage(View()), goldLimit + 1);
    // Fatal, because the comparisons below mean nothing unless the first backdrop was found.
    ASSERT_GE(goldLimit, 0);
    EXPECT_LT(goldLimit, notEnough);
    EXPECT_LT(notEnough, log.IndexOf(Peer::NotEnoughGoldTextImage(View())));

    View().ClosePopups();
    log = DrawLogged();
    EXPECT_TRUE(log.Of(Peer::HintBackdropImage(View())).empty());
    EXPECT_EQ(Text("你的金币已达上限，"), nullptr);
    // The won popup outlives ClosePopups(): its own backdrop is still drawn once after the two
    // hints are gone.
    EXPECT_EQ(log.Of(Peer::WonBackdropImage(View())).size(), 1u);
}

}  // namespace
}  // namespace view_test
