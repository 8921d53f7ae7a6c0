#include <string>

#include <guichan/graphics.hpp>

#include "platform/CGlobalUnits.h"
#include "platform/ZRKHgeFont.h"
#include "platform/ZRKHgeImage.h"
#include "uikit/VLButton.h"
#include "view/CZRKGameClientView.h"

namespace {

// Point form of the surface's image drawing.
constexpr int kDrawPoint = 1;

void DrawImageAt(gcn::Graphics* graphics, const ZRKHgeImage* image, int x, int y)
{
    if (image != nullptr)
        graphics->drawImage(image, x, y, kDrawPoint);
}

void DrawDigits(gcn::Graphics* graphics, int x, int y, long long value, ZRKHgeImage* digits)
{
    CGlobalUnits::DrawNumImg(graphics, x, y, value, digits, 10, false, false, 0, false, 1.0f, false, 10);
}

// The notice popups share one backdrop.
constexpr int kHintX = 404;
constexpr int kHintY = 208;

// Above this many seconds the closed-period header shows its hint instead of the countdown.
constexpr float kLongWait = 999.0f;

}  // namespace

void CZRKGameClientView::draw(gcn::Graphics* graphics)
{
    if (mTab != TAB_WATCH)
        DrawImageAt(graphics, mBackgroundImage, 0, 0);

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
        // Built once, so that drawing the popup allocates nothing.
        static const std::string kGoldLimitLines[3] = {
            "你的金币已达上限，",
            "请把多余金币存进银行或者购买其他道具，",
            "否则将不能再领取奖励。",
        };
        if (ZRKHgeFont* font = mFonts[15]) {
            for (int line = 0; line < 3; ++line)
                font->drawString(graphics, kGoldLimitLines[line], 445, 250 + 24 * line);
        }
    }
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
    if (mPopupOkButton != nullptr)
        mPopupOkButton->Draw(graphics, true);
    if (mPopupWon) {
        DrawImageAt(graphics, mWonBackdropImage, 231, 253);
        DrawImageAt(graphics, mWonTextImage, 353, 280);
        DrawDigits(graphics, 503, 284, mWonAmount, mWonDigits);
    }

    // The platform buttons are the view's children.
    CZRKGameFrameView::draw(graphics);

    DrawPeriodHeader(graphics);
}

void CZRKGameClientView::DrawPeriodHeader(gcn::Graphics* graphics)
{
    // Whole seconds; the countdown came from a 32-bit count, so it fits a long long.
    const long long countdown = static_cast<long long>(mPeriodCountdown);
    if (mPeriodState == PERIOD_STATE_OPEN) {
        DrawImageAt(graphics, mNowBetImage, 800, 10);
        DrawDigits(graphics, 875, 10, mPeriod, mHeaderDigits);
        if (mPeriodCountdown >= 0.0f)
            DrawDigits(graphics, 915, 35, countdown, mHeaderDigits);
    } else if (mPeriodState == PERIOD_STATE_CLOSED) {
        if (mPeriodCountdown <= kLongWait) {
            DrawImageAt(graphics, mNowWaitImage, 800, 10);
        } else if (mNowWaitImage != nullptr) {
            // Only the upper half of the header, with the long-wait hint over it.
            graphics->drawImage(mNowWaitImage, 800.0f, 10.0f, mNowWaitImage->getWidth(),
                                mNowWaitImage->getHeight() / 2, 0, 0, kDrawPoint);
            DrawImageAt(graphics, mWaitHintImage, 800, 10);
        }
        DrawDigits(graphics, 811, 10, mPeriod, mHeaderDigits);
        if (mPeriodCountdown >= 0.0f && mPeriodCountdown <= kLongWait)
            DrawDigits(graphics, 940, 35, countdown, mHeaderDigits);
    }
}

void CZRKGameClientView::DrawPlayerInfo(gcn::Graphics*) {}
void CZRKGameClientView::DrawOddsAndMaxWin(gcn::Graphics*) {}
