/*
 * Keeps the chase records the server sends and shows them as a paged list with a detail popup.
 * OnChaseRecord stores each record under its arrival number, and ChaseRecordAt turns the current
 * page and a row into that number for both drawing and selection. Selecting a row formats its text
 * and prepares a bet with the same choice, which TakeChaseBet hands out. Page changes refresh the
 * row buttons through ShowChaseRowButtons, so the buttons match the records drawn.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "view/CZRKGameClientView.h"
#include "view/Elements.h"
#include "view/RecordTexts.h"

using view_detail::DrawText;
using view_detail::DrawTextCentred;
using view_detail::SetVisible;

namespace {

constexpr int kChasePageRows = 10;
constexpr int32_t kGoldPerUnit = 10000;
constexpr int kChaseFont = 7;
constexpr int kListRowY = 223;
constexpr int kListRowStep = 26;

// Appends " %d" for each of the first count cars, each byte read as a signed number.
void AppendCars(char* text, std::size_t size, const uint8_t* cars, int count)
{
    // The text must already be terminated, since each number goes where strlen finds the end. That
    // position is below size, so size - used stays positive and snprintf cuts off what does not
    // fit. A byte of 0xFF prints as -1.
    for (int i = 0; i < count; ++i) {
        const std::size_t used = std::strlen(text);
        std::snprintf(text + used, size - used, " %d", static_cast<int>(static_cast<int8_t>(cars[i])));
    }
}

// A field value other than 1 reads as the opposite side. An unknown sub-kind gives null, and
// FormatBetText then writes nothing.
const char* DragonTigerWord(const CMD_GF_ZLVR_UserBetRecord_C& r)
{
    switch (r.dtKind) {
    case DT_BIG_SMALL:
        return r.big == 1 ? "大" : "小";
    case DT_ODD_EVEN:
        return r.even == 1 ? "双" : "单";
    case DT_DRAGON_TIGER:
        return r.dragon == 1 ? "龙" : "虎";
    default:
        return nullptr;
    }
}

// Writes nothing for an unknown kind, combination type or sub-kind, so the caller has to pass a
// buffer that is already empty text.
void FormatBetText(char* text, std::size_t size, const CMD_GF_ZLVR_UserBetRecord_C& r)
{
    switch (r.kind) {
    case BET_KIND_SINGLE:
        std::snprintf(text, size, "单注 第%d名%d号车", r.place, r.car);
        break;
    case BET_KIND_COMBO:
        if (const ComboTypeInfo* type = FindComboType(r.comboType)) {
            // The number of places of the type decides how many cars are listed: a type with 3
            // places appends the first three bytes of comboCars.
            std::snprintf(text, size, "组合 %s", type->word);
            AppendCars(text, size, r.comboCars, type->places);
        }
        break;
    case BET_KIND_DRAGON_TIGER:
        if (const char* word = DragonTigerWord(r))
            std::snprintf(text, size, "龙虎 第%d名 %s", r.place, word);
        break;
    case BET_KIND_SUM:
        if (r.sumKind == SUM_ODD_EVEN) {
            std::snprintf(text, size, "%s", r.odd == 1 ? "和值 单" : "和值 双");
        } else if (r.sumKind == SUM_RANGE) {
            // A range value that is neither of the two named here is shown as 6-12.
            const char* range = r.sumRange == SUM_RANGE_21_27   ? "和值 21-27"
                                : r.sumRange == SUM_RANGE_13_20 ? "和值 13-20"
                                                                : "和值 6-12";
            std::snprintf(text, size, "%s", range);
        } else if (r.sumKind == SUM_EXACT) {
            std::snprintf(text, size, "精准和值%d", r.sumValue);
        }
        break;
    default:
        break;
    }
}

}  // namespace

void CZRKGameClientView::OnChaseRecord(const CMD_GF_ZLVR_UserBetRecord_C* record)
{
    // This tag marks an answer without records, so it raises the notice and is neither stored nor
    // counted.
    if (record->tag == CHASE_RECORD_NONE) {
        mPopupNoChaseRecords = true;
        SetVisible(mPopupOkButton, true);
        return;
    }
    // A full list drops the record whole: count, pages and total stay those of the list kept.
    if (mChaseCount >= kChaseRecordLimit)
        return;
    // Counting before storing makes the first key 1, which ChaseRecordAt relies on. A number must
    // not be skipped, because the list stops drawing at the first row without a record.
    ++mChaseCount;
    mChaseRecords[mChaseCount] = *record;
    // Rounds up to whole pages: 10 records give 9 / 10 + 1 = 1 page, 11 give 10 / 10 + 1 = 2.
    mChasePageCount = (mChaseCount - 1) / kChasePageRows + 1;
    // Units come from the server: the running total saturates instead of overflowing.
    const int64_t total = static_cast<int64_t>(mChaseTotal) + static_cast<int64_t>(record->units) * kGoldPerUnit;
    // The sum is made in 64 bits before it is cut to the 32-bit range: 300000 units are 3000000000
    // gold, which is held at 2147483647.
    mChaseTotal = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));

    // Every record with a positive running total opens the panel again, on the page shown.
    if (mChaseTotal > 0) {
        mChasePanelOpen = true;
        SetVisible(mChasePrevButton, true);
        SetVisible(mChaseNextButton, true);
        SetVisible(mChaseCloseButton, true);
        // The new record may have added a row to the page on show, so the row buttons are worked
        // out again.
        ShowChaseRowButtons();
    }
}

const CMD_GF_ZLVR_UserBetRecord_C* CZRKGameClientView::ChaseRecordAt(int row)
{
    // Rows count from 1. Page 2, row 3 gives key (2 - 1) * 10 + 3 = 13; a row past the last record
    // gives null.
    if (row < 1 || row > kChasePageRows)
        return nullptr;
    // Records are kept under their arrival numbers 1, 2, ..., so a row's key follows from the page
    // without walking the records before it.
    const int64_t key = (static_cast<int64_t>(mChasePage) - 1) * kChasePageRows + row;
    if (key < 1 || key > mChaseCount)
        return nullptr;
    const auto found = mChaseRecords.find(static_cast<int>(key));
    return found != mChaseRecords.end() ? &found->second : nullptr;
}

// Closes the detail along with the list; HideChasePanel leaves the detail as it is.
void CZRKGameClientView::CloseChasePanel()
{
    mChaseDetailOpen = false;
    HideChasePanel();
}

// The row buttons keep their visibility here. DrawChaseList draws them, and draw() skips it while
// mChasePanelOpen is false.
void CZRKGameClientView::HideChasePanel()
{
    mChasePanelOpen = false;
    SetVisible(mChasePrevButton, false);
    SetVisible(mChaseNextButton, false);
    SetVisible(mChaseCloseButton, false);
}

void CZRKGameClientView::ChasePrevPage()
{
    if (mChasePage <= 1)
        return;
    --mChasePage;
    ShowChaseRowButtons();
}

void CZRKGameClientView::ChaseNextPage()
{
    if (mChasePage >= mChasePageCount)
        return;
    ++mChasePage;
    ShowChaseRowButtons();
}

void CZRKGameClientView::OnChaseRowSelected(int row)
{
    // Row -1 means no selection and closes the detail.
    if (row == -1) {
        mChaseDetailOpen = false;
        return;
    }
    mChaseDetailOpen = true;
    mChaseBusy = true;
    if (const CMD_GF_ZLVR_UserBetRecord_C* record = ChaseRecordAt(row)) {
        FormatBetRecordRow(&mChaseDetailRow, record);
        // Built fresh: period, tag, the batch mark, the reserved block and every pad stay zero,
        // so the server takes it for the period open when it arrives.
        BET_WRITE bet{};
        bet.kind = record->kind;
        bet.place = record->place;
        bet.car = record->car;
        bet.comboType = record->comboType;
        // The size is taken from the bet's array, so the record's array must be at least as long.
        std::memcpy(bet.comboCars, record->comboCars, sizeof bet.comboCars);
        bet.dtKind = record->dtKind;
        bet.big = record->big;
        bet.even = record->even;
        bet.dragon = record->dragon;
        bet.sumKind = record->sumKind;
        bet.odd = record->odd;
        bet.sumRange = record->sumRange;
        bet.sumValue = record->sumValue;
        bet.units = record->units;
        mChaseBet = bet;
    }
    mChaseBusy = false;
}

// Hands out the member itself, not a copy, so selecting another row overwrites what the caller
// refers to.
BET_WRITE& CZRKGameClientView::TakeChaseBet()
{
    mChaseDetailOpen = false;
    return mChaseBet;
}

void CZRKGameClientView::DrawChaseList(gcn::Graphics* graphics)
{
    if (mChasePanelImage != nullptr)
        mChasePanelImage->Draw(graphics);
    for (VLButton* button : {mChasePrevButton, mChaseNextButton, mChaseCloseButton}) {
        if (button != nullptr)
            button->Draw(graphics, true);
    }
    // Covered by the detail or the bet-placed popup, the row buttons take no clicks.
    const bool rowInput = !mChaseDetailOpen && !mPopupBetPlaced;
    for (VLButton* button : mChaseRowButtons) {
        if (button != nullptr)
            button->Draw(graphics, rowInput);
    }
    // Without records the panel and its buttons are still drawn, but no heading, page number or
    // rows.
    if (mChaseRecords.empty())
        return;

    ZRKHgeFont* font = mFonts[kChaseFont];
    DrawText(graphics, font, "期号              注数", 440, 200);
    char pageNumber[16];
    std::snprintf(pageNumber, sizeof pageNumber, "%d", mChasePage);
    DrawTextCentred(graphics, font, pageNumber, 593, 514);

    mChaseBusy = true;
    for (int k = 0; k < kChasePageRows; ++k) {
        const CMD_GF_ZLVR_UserBetRecord_C* record = ChaseRecordAt(k + 1);
        // Records fill a page from the top without gaps, so the first missing one ends the list.
        if (record == nullptr)
            break;
        CHASE_ROW_TEXT row;
        FormatBetRecordRow(&row, record);
        // Rows run from y = 223 for k = 0 to 223 + 26 * 9 = 457 for the tenth.
        const int y = kListRowY + kListRowStep * k;
        DrawText(graphics, font, row.periodText, 430, y);
        DrawText(graphics, font, row.unitsText, 574, y);
    }
    mChaseBusy = false;
}

void CZRKGameClientView::DrawChaseDetail(gcn::Graphics* graphics)
{
    if (mChaseDetailImage != nullptr)
        mChaseDetailImage->Draw(graphics);
    for (VLButton* button : {mChaseDetailCloseButton, mChaseAddButton}) {
        if (button != nullptr)
            button->Draw(graphics, true);
    }
    ZRKHgeFont* font = mFonts[kChaseFont];
    DrawText(graphics, font, "期号            投注内容                       注数", 420, 320);
    // These texts were formatted when the row was selected, so a page change behind the popup does
    // not alter them.
    DrawText(graphics, font, mChaseDetailRow.periodText, 410, 343);
    DrawText(graphics, font, mChaseDetailRow.betText, 500, 343);
    DrawText(graphics, font, mChaseDetailRow.unitsText, 750, 343);
}

void CZRKGameClientView::FormatBetRecordRow(CHASE_ROW_TEXT* row, const CMD_GF_ZLVR_UserBetRecord_C* record)
{
    // Zeroing first leaves betText empty when FormatBetText finds nothing to write.
    std::memset(row, 0, sizeof *row);
    std::snprintf(row->periodText, sizeof row->periodText, "%d", record->period);
    std::snprintf(row->unitsText, sizeof row->unitsText, "%d注", record->units);
    FormatBetText(row->betText, sizeof row->betText, *record);
}
