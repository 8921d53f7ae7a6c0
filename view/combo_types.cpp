/*
 * Switches the combination tab to another type: the message's offset from WM_COMBO_TYPE is the
 * index k shared by the buttons, counters, locks and payouts, and the type's place count sets
 * which cell rows can be used.
 */
#include <cstdio>

#include "common/ComboPayouts.h"
#include "platform/ZRKHgeButton.h"
#include "view/CZRKGameClientView.h"
#include "view/Elements.h"

using view_detail::SetEnabled;

void CZRKGameClientView::OnComboTypeSelected(int messageId)
{
    const int k = messageId - static_cast<int>(WM_COMBO_TYPE);
    if (k < 0 || k >= kComboTypeCount)
        return;
    const ComboTypeInfo& type = kComboTypes[k];
    SelectComboTypeButton(mComboTypeButtons[k]);
    SetComboActiveRows(type.places);
    mComboRows = type.places;
    mComboType = type.bit;
    // OnConfirmCommand reaches the current type's counter and lock through these two pointers, so
    // they must move together.
    mComboCounterPtr = &mComboTypeCounter[k];
    mComboLockPtr = &mComboTypeLock[k];
    SetEnabled(mConfirmButton, mComboTypeCounter[k] != 100);
    SetComboCaption(type.bit);
    mOdds = kComboPayouts[k].topMultiple;
    // No car is chosen after the reshape, so this closes the entry and disables confirm again.
    UpdateComboReady();
}

void CZRKGameClientView::ApplyComboTypeRows()
{
    // The cast keeps 16 bits; comparing with the full value rejects one like 0x10001, which would
    // pass as 1.
    if (const ComboTypeInfo* type = FindComboType(static_cast<uint16_t>(mComboType));
        type != nullptr && type->bit == mComboType)
        SetComboActiveRows(type->places);
}

void CZRKGameClientView::SetComboActiveRows(int rows)
{
    for (int car = 0; car < 10; ++car) {
        // Overwrites selections too: with 3 rows, places 0 to 2 become normal and 3 to 9 disabled.
        for (int place = 0; place < 10; ++place)
            mComboCells[place][car].state = place < rows ? CELL_NORMAL : CELL_DISABLED;
    }
}

void CZRKGameClientView::SetComboCaption(unsigned short typeBit)
{
    // An unknown bit leaves the previous caption standing.
    if (const ComboTypeInfo* type = FindComboType(typeBit))
        std::snprintf(mBetCaption, sizeof mBetCaption, "组合投注 %s", type->word);
}
