#include <cstdio>
#include <cstring>

#include <guichan/graphics.hpp>

#include "platform/ZRKHgeButton.h"
#include "platform/ZRKHgeFont.h"
#include "platform/ZRKHgeImage.h"
#include "uikit/VLButton.h"
#include "uikit/VLImage.h"
#include "view/CZRKGameClientView.h"
#include "view/Drawing.h"

using view_detail::DrawDigits;
using view_detail::DrawImageAt;
using view_detail::DrawText;

namespace {

// The notice popups share one backdrop.
constexpr int kHintX = 404;
constexpr int kHintY = 208;

// Above this many seconds the closed-period header shows its hint instead of the countdown.
constexpr float kLongWait = 999.0f;

// Once the server has gone, the header's lower line says so.
constexpr const char* kOfflineText = "已离线：连接已断开";
constexpr int kOfflineFont = 5;
constexpr int kOfflineX = 812;
constexpr int kOfflineY = 39;

// Columns of the header images' lower line that the art leaves clear in both headers: the edges
// and a band between the label and the unit.
constexpr int kHeaderEdge = 6;
constexpr int kHeaderClearX = 140;
constexpr int kHeaderClearWidth = 24;

// The upper half of a header image: the period line without the countdown line.
void DrawUpperHalf(gcn::Graphics* graphics, const ZRKHgeImage* image, int x, int y)
{
    if (image != nullptr)
        graphics->drawImage(image, static_cast<float>(x), static_cast<float>(y), image->getWidth(),
                            image->getHeight() / 2, 0, 0, view_detail::kDrawPoint);
}

// A header image with its lower line empty: the upper half as it is; the lower half from its two
// edges and the clear band stretched between them.
void DrawHeaderWithoutCountdown(gcn::Graphics* graphics, const ZRKHgeImage* image, int x, int y)
{
    if (image == nullptr || image->getWidth() < kHeaderClearX + kHeaderClearWidth + kHeaderEdge)
        return;
    DrawUpperHalf(graphics, image, x, y);
    const int w = image->getWidth();
    const int half = image->getHeight() / 2;
    const int lower = image->getHeight() - half;
    const float top = static_cast<float>(y + half);
    graphics->drawImage(image, static_cast<float>(x), top, kHeaderEdge, lower, 0, half, view_detail::kDrawPoint);
    graphics->drawImage(image, static_cast<float>(x + kHeaderEdge), top, kHeaderClearWidth, lower, kHeaderClearX,
                        half, static_cast<float>(w - 2 * kHeaderEdge) / kHeaderClearWidth, 1.0f);
    graphics->drawImage(image, static_cast<float>(x + w - kHeaderEdge), top, kHeaderEdge, lower, w - kHeaderEdge,
                        half, view_detail::kDrawPoint);
}

constexpr const char* kRuleText =
    "*1注 = 10000金,下注后所持金币不得低于20000，如果领奖后身上金币超过20亿，超过的部分将不能到账。";

// One notice split by hand into three lines, drawn 24 px apart at y = 250, 274 and 298.
constexpr const char* kGoldLimitLines[3] = {
    "你的金币已达上限，",
    "请把多余金币存进银行或者购买其他道具，",
    "否则将不能再领取奖励。",
};
constexpr int kGoldLimitX = 445;
constexpr int kGoldLimitY = 250;
constexpr int kGoldLimitLineStep = 24;

// The opening hours, fixed: 9:04-23:57.
constexpr int kOpensHour = 9;
constexpr int kOpensMinute = 4;
constexpr int kClosesHour = 23;
constexpr int kClosesMinute = 57;
constexpr int kHoursX = 79;
constexpr int kHoursY = 44;

// A VLImage keeps its own position, so it is set before each draw. That lets one image appear
// several times in a frame, as the colon does in the opening hours.
void DrawVLImageAt(gcn::Graphics* graphics, VLImage* image, int x, int y)
{
    if (image == nullptr)
        return;
    image->SetPosition(x, y);
    image->Draw(graphics);
}

}  // namespace

void CZRKGameClientView::draw(gcn::Graphics* graphics)
{
    // The shared background is left out on the watch tab.
    if (mTab != TAB_WATCH)
        DrawImageAt(graphics, mBackgroundImage, 0, 0);
    DrawText(graphics, mFonts[1], mBetCaption, 200, 660);

    switch (mTab) {
    case BET_KIND_SINGLE:
        DrawSinglePanel(graphics);
        break;
    case BET_KIND_COMBO:
        DrawComboPanel(graphics);
        break;
    case BET_KIND_DRAGON_TIGER:
        DrawDragonTigerPanel(graphics);
        break;
    case BET_KIND_SUM:
        DrawSumPanel(graphics);
        break;
    case TAB_WATCH:
        DrawWatchPanel(graphics);
        break;
    default:
        break;
    }

    DrawOpeningHours(graphics);
    // The caret sits at the position kept with the units entry and is drawn only while its flag is
    // on.
    if (mCaretVisible)
        DrawImageAt(graphics, mCaretImage, mUnitsTextX, mUnitsTextY);
    DrawText(graphics, mFonts[8], kRuleText, 200, 600);

    if (mPopupNoChaseRecords) {
        DrawImageAt(graphics, mHintBackdropImage, kHintX, kHintY);
        DrawImageAt(graphics, mNoChaseTextImage, 494, 275);
    }
    if (mPopupChaseTotal) {
        DrawImageAt(graphics, mHintBackdropImage, kHintX, kHintY);
        DrawImageAt(graphics, mChaseTotalTextImage, 468, 237);
        DrawDigits(graphics, 483, 287, mChaseTotal, mChaseTotalDigits);
        DrawImageAt(graphics, mChaseTotalGoldImage, 641, 285);
    }
    if (mPopupGoldLimit) {
        DrawImageAt(graphics, mHintBackdropImage, kHintX, kHintY);
        for (int line = 0; line < 3; ++line)
            DrawText(graphics, mFonts[15], kGoldLimitLines[line], kGoldLimitX, kGoldLimitY + kGoldLimitLineStep * line);
    }

    // The list comes before the detail because the detail popup lies over it.
    if (mChasePanelOpen)
        DrawChaseList(graphics);
    if (mChaseDetailOpen)
        DrawChaseDetail(graphics);

    // Drawn after the chase windows so that the notice covers them. DrawChaseList blocks its row
    // buttons while this notice is up.
    if (mPopupBetPlaced) {
        DrawImageAt(graphics, mHintBackdropImage, kHintX, kHintY);
        DrawImageAt(graphics, mOkIconImage, 522, 264);
        DrawImageAt(graphics, mBetPlacedTextImage, 582, 275);
    }
    if (mPopupNotEnoughGold) {
        DrawImageAt(graphics, mHintBackdropImage, kHintX, kHintY);
        DrawImageAt(graphics, mNotEnoughGoldTextImage, 554, 260);
        DrawImageAt(graphics, mHintIconImage, 519, 247);
    }
    // One button serves several notices, so it is drawn after their backdrops; earlier it would be
    // hidden beneath them.
    if (mPopupOkButton != nullptr)
        mPopupOkButton->Draw(graphics, true);
    if (mPopupWon) {
        DrawImageAt(graphics, mWonBackdropImage, 231, 253);
        DrawImageAt(graphics, mWonTextImage, 353, 280);
        DrawDigits(graphics, 503, 284, mWonAmount, mWonDigits);
    }

    DrawRowCaptions(graphics);
    if (mHelpScene.IsShow())
        mHelpScene.DrawHelp(graphics);

    // The platform buttons are the view's children.
    CZRKGameFrameView::draw(graphics);

    // The records panel and header follow the base class so that they lie over the child buttons.
    DrawRecordsPanel(graphics);
    DrawPeriodHeader(graphics);

    // Shown in every state, so a zero stands there while nothing is entered.
    std::memset(mUnitsText, 0, sizeof mUnitsText);
    // The text is rebuilt from mUnits in each frame, so mUnits is the value to change; anything
    // written to mUnitsText alone is lost at the next draw.
    std::snprintf(mUnitsText, sizeof mUnitsText, "%d", mUnits);
    DrawText(graphics, mFonts[0], mUnitsText, 689, 646);
    DrawText(graphics, mFonts[11], "注", 746, 646);

    DrawPlayerInfo(graphics);
    DrawOddsAndMaxWin(graphics);
    DrawWatchBadge(graphics);
    // Comes last so that the table covers everything else while the pointer is on its area.
    if (mGainPanelHover)
        DrawComboGainTable(graphics);
}

void CZRKGameClientView::DrawOpeningHours(gcn::Graphics* graphics)
{
    if (mGameTimeLabel != nullptr)
        mGameTimeLabel->Draw(graphics);
    // The colon's width is the step for the whole line, which assumes digits as wide as the colon.
    // With a width of 10 the hour 9 is at x = 79, its colon at 89, the minutes at 99 and 109, the
    // dash at 119, 23 at 129, the second colon at 149 and 57 at 159.
    const int w = mColonImage != nullptr ? mColonImage->GetWidth() : 0;
    DrawDigits(graphics, kHoursX, kHoursY, kOpensHour, mGameTimeDigits);
    DrawVLImageAt(graphics, mColonImage, kHoursX + w, kHoursY);
    // The minute 4 needs a leading zero, which is drawn as a digit of its own.
    DrawDigits(graphics, kHoursX + 2 * w, kHoursY, 0, mGameTimeDigits);
    DrawDigits(graphics, kHoursX + 3 * w, kHoursY, kOpensMinute, mGameTimeDigits);
    DrawVLImageAt(graphics, mLineImage, kHoursX + 4 * w, kHoursY);
    // The closing hour has two digits, so the next colon is two steps further on, at 7 instead of
    // 6.
    DrawDigits(graphics, kHoursX + 5 * w, kHoursY, kClosesHour, mGameTimeDigits);
    DrawVLImageAt(graphics, mColonImage, kHoursX + 7 * w, kHoursY);
    DrawDigits(graphics, kHoursX + 8 * w, kHoursY, kClosesMinute, mGameTimeDigits);
}

void CZRKGameClientView::DrawPeriodHeader(gcn::Graphics* graphics)
{
    // Whole seconds; the countdown came from a 32-bit count, so it fits a long long.
    const long long countdown = static_cast<long long>(mPeriodCountdown);
    if (mOffline) {
        // The period as it stood, and in place of a countdown that no longer runs, the word.
        const bool open = mPeriodState == PERIOD_STATE_OPEN;
        DrawHeaderWithoutCountdown(graphics, open ? mNowBetImage : mNowWaitImage, 800, 10);
        DrawDigits(graphics, open ? 875 : 811, 10, mPeriod, mHeaderDigits);
        DrawText(graphics, mFonts[kOfflineFont], kOfflineText, kOfflineX, kOfflineY);
    } else if (mPeriodState == PERIOD_STATE_OPEN) {
        DrawImageAt(graphics, mNowBetImage, 800, 10);
        DrawDigits(graphics, 875, 10, mPeriod, mHeaderDigits);
        if (mPeriodCountdown >= 0.0f)
            DrawDigits(graphics, 915, 35, countdown, mHeaderDigits);
    } else if (mPeriodState == PERIOD_STATE_CLOSED) {
        if (mPeriodCountdown <= kLongWait) {
            DrawImageAt(graphics, mNowWaitImage, 800, 10);
        } else if (mNowWaitImage != nullptr) {
            // Only the upper half of the header, with the long-wait hint over it.
            DrawUpperHalf(graphics, mNowWaitImage, 800, 10);
            DrawImageAt(graphics, mWaitHintImage, 800, 10);
        }
        DrawDigits(graphics, 811, 10, mPeriod, mHeaderDigits);
        if (mPeriodCountdown >= 0.0f && mPeriodCountdown <= kLongWait)
            DrawDigits(graphics, 940, 35, countdown, mHeaderDigits);
    }
}

// The badge over the watch tab button: blue while the button is enabled (the watch tab is not
// shown), yellow while it is disabled.
void CZRKGameClientView::DrawWatchBadge(gcn::Graphics* graphics)
{
    const ZRKHgeButton* watch = mTabButtons[4];
    if (watch == nullptr)
        return;
    // Badge positions are offsets from the button, so the badge follows it if the button is moved.
    const int bx = watch->getX();
    const int by = watch->getY();
    const bool blue = watch->isEnabled();
    // The countdown goes before the race badge, and the not-begun image is what remains when
    // neither applies. A countdown of 0 is still shown.
    if (mPreRaceCountdown >= 0 && mCountdownBadge) {
        DrawImageAt(graphics, blue ? mBeginBlueImage : mBeginYellowImage, bx + 26, by + 37);
        DrawDigits(graphics, bx + 69, by + 38, mPreRaceCountdown, blue ? mBeginBlueDigits : mBeginYellowDigits);
    } else if (mRaceBadge) {
        DrawVLImageAt(graphics, blue ? mDoingBlueImage : mDoingYellowImage, bx + 30, by + 37);
    } else {
        DrawImageAt(graphics, blue ? mNoBeginBlueImage : mNoBeginYellowImage, bx + 38, by + 37);
    }
}

void CZRKGameClientView::DrawPlayerInfo(gcn::Graphics* graphics)
{
    // 64 bytes hold the label and a full 32-byte name with its terminating zero.
    char text[64] = {};
    // The name is read up to its first zero byte and never past its 32 bytes.
    std::snprintf(text, sizeof text, "昵称:%.*s", static_cast<int>(sizeof mPlayerName), mPlayerName);
    DrawText(graphics, mFonts[1], text, 17, 625);
    std::snprintf(text, sizeof text, "%d", mGold);
    DrawText(graphics, mFonts[2], text, 45, 650);
    std::snprintf(text, sizeof text, "%d", mSecondAmount);
    DrawText(graphics, mFonts[2], text, 45, 673);
}

void CZRKGameClientView::DrawOddsAndMaxWin(gcn::Graphics* graphics)
{
    char text[64] = {};
    // Tells whole odds from fractional ones by their first decimal: 118 gives 1180 tenths and
    // prints as 118, while 9.8 gives 98, whose remainder 8 sends it to FormatOdds.
    const int tenths = static_cast<int>(mOdds * 10.0f);
    if (tenths % 10 == 0)
        std::snprintf(text, sizeof text, "%d", tenths / 10);
    else
        view_detail::FormatOdds(text, sizeof text, mOdds, GetOddsDecimals(mOdds));
    DrawText(graphics, mFonts[2], text, 568, 634);

    std::snprintf(text, sizeof text, "最大收益:%d", mPotentialWin);
    DrawText(graphics, mFonts[2], text, 485, 661);
}
