/*
 * Stores arriving pages of bet records and past draws, decides which bets can be claimed, and
 * draws the records panel from the stored data. ApplyClaimStates turns result codes into claim
 * texts and button states; it runs when a bet page arrives and again when the claim-text timer
 * fires. Until that timer fires, a bet on the period just drawn gets the claim text of an undrawn
 * one.
 */
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "view/CZRKGameClientView.h"
#include "view/Elements.h"
#include "view/RecordTexts.h"

using view_detail::DrawText;
using view_detail::DrawTextCentred;
using view_detail::FieldText;
using view_detail::SetEnabled;
using view_detail::SetVisible;

namespace {

constexpr int kRowStep = 40;
// Row r sits at 119 + 40 * r, so row 3 is at 239, or at 232 for a raised bet text.
constexpr int kFirstRowY = 119;
// A bet text marked by its row flag sits this much higher.
constexpr int kRaisedBetTextY = 112;
constexpr int kPageLabelY = 562;
constexpr int kPageNumberCentreX = 1123;
// The period column: eight digits of half-width 12-pixel text end where the bet text starts.
constexpr int kPeriodX = 990;
constexpr int kBetTextX = 1038;

constexpr int kLabelFont = 4;
constexpr int kRowFont = 9;
constexpr int kUndrawnRowFont = 10;

struct ClaimState {
    const char* text;
    bool claimable;
};

constexpr ClaimState kNotDrawn = {"未开奖", false};

ClaimState ClaimStateOf(int32_t result)
{
    // The sign tests below cover every integer, so the two special codes must be tested first.
    // After them a negative code gives a blank text, 0 means no win, and a positive one can be
    // claimed.
    if (result == RECORD_RESULT_NOT_DRAWN)
        return kNotDrawn;
    if (result == RECORD_RESULT_CLAIMED)
        return {"已领奖", false};
    if (result < 0)
        return {"", false};
    if (result == 0)
        return {"未中奖", false};
    return {" 领奖", true};
}

// The period a row's text names, read like a decimal number with leading blanks and a sign; a text
// that is no number, or one out of range, names no period.
bool ParsePeriod(std::string_view text, int32_t& period)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i == text.size() || text[i] < '0' || text[i] > '9')
        return false;
    int64_t value = 0;
    // Reading stops at the first character that is no digit and ignores the rest, so "123x" gives
    // 123.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Leaving here keeps long digit runs from overflowing the int64_t. INT32_MAX + 1 may pass
        // because it is the magnitude of INT32_MIN: "-2147483648" is accepted, while "2147483648"
        // fails the range check after the loop.
        if (value > INT32_MAX + int64_t{1})
            return false;
    }
    value = negative ? -value : value;
    if (value > INT32_MAX || value < INT32_MIN)
        return false;
    period = static_cast<int32_t>(value);
    return true;
}

}  // namespace

void CZRKGameClientView::OnBetRecordPage(const CMD_GF_ZLVR_BetRecordPage_C* page)
{
    // The claim-text timer evaluates this copy later; DrawRecordsPanel reads the other one.
    mBetRecordPageCopy = *page;
    mBetRecordPage = *page;
    mRecordPage = page->page;
    mRecordRows = ClampedRowCount(*page);

    // Past draws shown: the buttons stay hidden until the bet records are shown again.
    if (mRecordsMode == RECORDS_BETS) {
        // Every button is set, so a short page also hides those a longer page left visible.
        for (int row = 0; row < kBetRecordPageRows; ++row)
            SetVisible(mClaimButtons[row], row < mRecordRows);
    }
    ApplyClaimStates(mBetRecordPage, true);
}

void CZRKGameClientView::ApplyClaimStates(const CMD_GF_ZLVR_BetRecordPage_C& page, bool holdNewestPeriod)
{
    // DrawRecordsPanel draws all row slots, so texts beyond a short page must be blanked here; the
    // loop does not reach them.
    std::memset(mClaimTexts, 0, sizeof mClaimTexts);
    // Until the claim texts are revealed, the bets of the period just drawn count as not drawn.
    const bool hold = holdNewestPeriod && !mClaimTextsReady;
    const int rows = ClampedRowCount(page);
    for (int row = 0; row < rows; ++row) {
        ClaimState state = ClaimStateOf(page.result[row]);
        int32_t period = 0;
        // With mLastResultPeriod at 1234, a held row reading "1234" loses its claim button even if
        // it won. A text that names no period is not held back.
        if (hold && ParsePeriod(ReadTextField(page.periodText[row]), period) && period == mLastResultPeriod)
            state = kNotDrawn;
        std::snprintf(mClaimTexts[row], sizeof mClaimTexts[row], "%s", state.text);
        SetEnabled(mClaimButtons[row], state.claimable);
    }
}

void CZRKGameClientView::OnHistoryPage(const CMD_GF_ZLVR_HistoryPage_C* page)
{
    // This replaces the whole list, including a result that OnDrawResult put at the front.
    mDrawHistory.assign(page->draws, page->draws + ClampedDrawCount(*page));
    mHistoryPage = page->page;

    // Only the first page after start-up puts the newest past draw on the track and the podium.
    if (mFirstHistoryPage) {
        // An empty first page uses up the flag too, so no later page sets the track.
        mFirstHistoryPage = false;
        if (!mDrawHistory.empty()) {
            mCarScene.SetOrder(mDrawHistory.front().order);
            mLastResultPeriod = mDrawHistory.front().period;
        }
    }
    if (mPodiumFromHistory) {
        // RaisePodium clears this flag as well, so a page arriving after it leaves that podium
        // alone.
        mPodiumFromHistory = false;
        if (!mDrawHistory.empty()) {
            const GAMENUM& newest = mDrawHistory.front();
            mPodiumShown = true;
            mEndShowScene.SetZoomDone(false);
            std::memcpy(mCurrentResult.order, newest.order, sizeof mCurrentResult.order);
            mCurrentResult.period = newest.period;
            mEndShowScene.SetTopThree(newest.order[0], newest.order[1], newest.order[2]);
        }
    }
}

void CZRKGameClientView::DrawRecordsPanel(gcn::Graphics* graphics)
{
    ZRKHgeFont* labelFont = mFonts[kLabelFont];
    DrawText(graphics, labelFont, "上一页", 1030, kPageLabelY);
    DrawText(graphics, labelFont, "下一页", 1177, kPageLabelY);

    char pageNumber[8];
    if (mRecordsMode == RECORDS_BETS) {
        DrawText(graphics, labelFont, "期数    投注内容        投注情况  中奖情况", 1000, 80);
        for (int row = 0; row < kBetRecordPageRows; ++row) {
            const int y = kFirstRowY + kRowStep * row;
            ZRKHgeFont* font = mFonts[mBetRecordPage.result[row] == RECORD_RESULT_NOT_DRAWN ? kUndrawnRowFont : kRowFont];
            DrawText(graphics, font, FieldText(mBetRecordPage.periodText[row]).text, kPeriodX, y);
            const int betY = mBetRecordPage.rowFlag[row] == 1 ? kRaisedBetTextY + kRowStep * row : y;
            DrawText(graphics, font, FieldText(mBetRecordPage.betText[row]).text, kBetTextX, betY);
            DrawText(graphics, font, FieldText(mBetRecordPage.amountText[row]).text, 1160, y);
            DrawText(graphics, mFonts[kRowFont], mClaimTexts[row], 1208, y);
        }
        std::snprintf(pageNumber, sizeof pageNumber, "%d", mRecordPage);
        DrawTextCentred(graphics, labelFont, pageNumber, kPageNumberCentreX, kPageLabelY);
    } else if (mRecordsMode == RECORDS_HISTORY) {
        DrawText(graphics, labelFont, "期数                开奖号码", 1000, 80);
        // OnDrawResult inserts at the front without trimming, so the list can outgrow a page; the
        // draws at the end are then left out.
        const std::size_t shown = mDrawHistory.size() < kHistoryPageDraws ? mDrawHistory.size() : kHistoryPageDraws;
        for (std::size_t i = 0; i < shown; ++i) {
            const GAMENUM& draw = mDrawHistory[i];
            char line[128];
            // A draw whose race has not been shown yet keeps its order hidden.
            if (draw.shown != 0) {
                const int32_t* o = draw.order;
                std::snprintf(line, sizeof line, "%d         %d,%d,%d,%d,%d,%d,%d,%d,%d,%d", draw.period, o[0], o[1],
                              o[2], o[3], o[4], o[5], o[6], o[7], o[8], o[9]);
            } else {
                std::snprintf(line, sizeof line, "%d", draw.period);
            }
            DrawText(graphics, mFonts[kRowFont], line, 1000, kFirstRowY + kRowStep * static_cast<int>(i));
        }
        std::snprintf(pageNumber, sizeof pageNumber, "%d", mHistoryPage);
        DrawTextCentred(graphics, labelFont, pageNumber, kPageNumberCentreX, kPageLabelY);
    }
}
