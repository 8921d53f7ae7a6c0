/*
 * Paints the watch tab back to front and keeps the winning-bets record that the tab shows.
 * OnWinningBets stores the record, and DrawWatchPanel reads it on a later drawing, once the podium
 * is shown. The drawing order decides what covers what: track, cars, flag and countdown lie under
 * the race frame, while podium, bet table and header lie over it. Drawing also changes state,
 * since the pass that shows a countdown of zero sets the flag that picks the start light's image.
 */
#include <string>
#include <string_view>

#include <guichan/graphics.hpp>

#include "common/TextField.h"
#include "platform/ZRKHgeAnimation.h"
#include "platform/ZRKHgeFont.h"
#include "scenes/PixelCoord.h"
#include "view/CZRKGameClientView.h"
#include "view/Drawing.h"

using view_detail::DrawDigits;
using view_detail::DrawImageAt;

namespace {

// The start light on the start strip.
constexpr int kLightDx = 795;
constexpr int kLightDy = 80;

// The flag animation is drawn twice: small on the finish line, full size under it.
struct FlagDrawing {
    float scale;
    float dx, dy;
};
// Offsets are from the flag's own position: with mFlagX at 100, the small copy is drawn at x 108
// and the full-size one at x 160.
constexpr FlagDrawing kFlagDrawings[] = {{0.7f, 8.0f, 28.0f}, {1.0f, 60.0f, 327.0f}};

// The countdown.
constexpr int kCountdownBackX = 330;
constexpr int kCountdownBackY = 300;
constexpr int kCountdownX = 450;
constexpr int kCountdownY = 315;

// The winning bets beside the podium.
constexpr int kWinningTotalX = 820;
constexpr int kWinningTotalY = 151;
// These three are indexes into mFonts, so that array needs at least 15 entries.
constexpr int kWinningTitleFont = 12;
constexpr int kWinningHeaderFont = 13;
constexpr int kWinningRowFont = 14;
constexpr int kWinningTitleX = 800;
constexpr int kWinningTitleY = 177;
constexpr int kWinningHeaderX = 720;
constexpr int kWinningHeaderY = 206;
constexpr int kBetTextX = 702;
// Counts are right-aligned to this x: a text 40 pixels wide starts at 803.
constexpr int kCountTextRight = 843;
constexpr int kAmountTextX = 872;
constexpr int kWinningRowY = 239;
constexpr int kWinningRowStep = 35;
constexpr int kRaisedBetTextDy = -5;  // a row with its flag set has its bet text higher

// The header of the watch tab.
constexpr int kWatchHeaderX = 21;
constexpr int kWatchHeaderY = 78;
constexpr int kPeriodX = 81;
constexpr int kPeriodY = 88;
constexpr int kStateLabelX = 76;
constexpr int kStateLabelY = 122;
constexpr int kOrderBoxX = 220;
constexpr int kOrderBoxStep = 70;
constexpr int kOrderBoxY = 80;

// The texts of the watch tab go through one reused string, so that drawing them allocates nothing
// once it has grown to the longest field (64 bytes). Drawing runs on the user-interface thread only.
const std::string& WatchText(std::string_view text)
{
    // The returned reference is good only until the next call, which overwrites the same string.
    // Use one result before asking for another.
    static std::string reused(64, '\0');
    reused.assign(text.data(), text.size());
    return reused;
}

void DrawText(ZRKHgeFont* font, gcn::Graphics* graphics, std::string_view text, int x, int y)
{
    if (font != nullptr && !text.empty())
        font->drawString(graphics, WatchText(text), x, y);
}

int TextWidth(const ZRKHgeFont* font, std::string_view text)
{
    // A null font measures as 0, which is harmless for the count column because DrawText then
    // skips the text as well.
    return font != nullptr ? font->getWidth(WatchText(text)) : 0;
}

}  // namespace

void CZRKGameClientView::OnWinningBets(const CMD_GF_ZLVR_WinningBets_C* record)
{
    // The whole record is copied, so the caller's buffer need not outlive this call. The pointer
    // must not be null.
    mWinningBets = *record;
    mWinningTotal = record->totalWon;
}

void CZRKGameClientView::DrawWatchPanel(gcn::Graphics* graphics)
{
    DrawImageAt(graphics, mRaceBackgroundImages[0], PixelCoord(mBackgroundAX), PixelCoord(mBackgroundAY));
    DrawImageAt(graphics, mRaceBackgroundImages[1], PixelCoord(mBackgroundBX), PixelCoord(mBackgroundBY));
    DrawImageAt(graphics, mRaceStripImage, mRaceStripX, mRaceStripY);
    // Placed relative to the strip, so the light moves along with it.
    DrawImageAt(graphics, mCountdownEnded ? mLightGreenImage : mLightRedImage, mRaceStripX + kLightDx,
                mRaceStripY + kLightDy);
    DrawImageAt(graphics, mFinishLineImage, PixelCoord(mFinishLineX), PixelCoord(mFinishLineY));

    mCarScene.DrawCars(graphics);

    if (mFlagAnimation != nullptr) {
        for (const FlagDrawing& flag : kFlagDrawings) {
            // Both copies share one animation object, so scale and position must be set before
            // each draw. It is left at full scale and at the second position.
            mFlagAnimation->SetRate(flag.scale, flag.scale);
            mFlagAnimation->setX(PixelCoord(mFlagX + flag.dx));
            mFlagAnimation->setY(PixelCoord(mFlagY + flag.dy));
            mFlagAnimation->draw(graphics);
        }
    }

    // Above zero the number is drawn, at zero the go image, and below zero nothing.
    if (mCountdownShown > 0) {
        DrawImageAt(graphics, mMidBigBackImage, kCountdownBackX, kCountdownBackY);
        DrawDigits(graphics, kCountdownX, kCountdownY, mCountdownShown, mMidBigDigits);
    } else if (mCountdownShown == 0) {
        // The start light turns green from the next drawing on.
        mCountdownEnded = true;
        DrawImageAt(graphics, mMidBigGoImage, kCountdownX, kCountdownY);
    }

    // Drawn after the moving parts, so that the frame covers whatever of them reaches under its
    // opaque areas.
    DrawImageAt(graphics, mRaceFrameImage, 0, 0);

    if (mPodiumShown) {
        mEndShowScene.DrawPodium(graphics);
        DrawDigits(graphics, kWinningTotalX, kWinningTotalY, mWinningTotal, mHeaderDigits);
        DrawText(mFonts[kWinningTitleFont], graphics, "中奖投注", kWinningTitleX, kWinningTitleY);
        // The column gaps are spaces inside the string, so changing the font or the spacing shifts
        // the headings against the fixed column positions below.
        DrawText(mFonts[kWinningHeaderFont], graphics, " 投注内容     投注数量     中奖金额", kWinningHeaderX,
                 kWinningHeaderY);
        ZRKHgeFont* font = mFonts[kWinningRowFont];
        for (int row = 0; row < kWinningBetsRows; ++row) {
            const int y = kWinningRowY + kWinningRowStep * row;
            // Only the bet text is raised. In row 2, y is 239 + 2 * 35 = 309; with the flag set
            // the bet text goes to 304, while count and amount stay at 309.
            const int betY = mWinningBets.rowFlag[row] != 0 ? y + kRaisedBetTextDy : y;
            DrawText(font, graphics, ReadTextField(mWinningBets.betText[row]), kBetTextX, betY);
            const std::string_view count = ReadTextField(mWinningBets.countText[row]);
            DrawText(font, graphics, count, kCountTextRight - TextWidth(font, count), y);
            DrawText(font, graphics, ReadTextField(mWinningBets.amountText[row]), kAmountTextX, y);
        }
    }

    DrawImageAt(graphics, mWatchHeaderImage, kWatchHeaderX, kWatchHeaderY);
    // With an empty history the period is left out, rather than drawing a number that belongs to
    // no result.
    if (!mDrawHistory.empty())
        DrawDigits(graphics, kPeriodX, kPeriodY, mLastResultPeriod, mWatchPeriodDigits);
    DrawImageAt(graphics, mResultHidden ? mOnGoingImage : mFinishImage, kStateLabelX, kStateLabelY);

    // The loop reads VL_CAR::kCars entries, so GetOrder must supply at least that many. Box i
    // shows entry i; the tenth box is at x 220 + 9 * 70 = 850.
    const int32_t* order = mCarScene.GetOrder();
    for (int i = 0; i < VL_CAR::kCars; ++i) {
        // During the countdown the boxes read 1, 2, ..., 9, 0; car 10 is drawn as 0.
        int32_t value = mCountdownRunning ? i + 1 : order[i];
        if (value == 10)
            value = 0;
        DrawDigits(graphics, kOrderBoxX + kOrderBoxStep * i, kOrderBoxY, value, mCarNumberDigits);
    }
}
