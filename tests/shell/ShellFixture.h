#pragma once

// A running headless platform with the game dialog as its main window, as the program has them
// after start-up: the view's resources are loaded by the first frame and the recordings are
// cleared afterwards. No server link: every send is recorded and nothing answers.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <guichan/rectangle.hpp>

#include "platform/Host.h"
#include "shell/CGameClientDlg.h"
#include "uikit/LayoutFile.h"
#include "view/CZRKGameClientView.h"

// Reads and sets the view fields that the dialog's messages change.
class CZRKGameClientViewTestPeer {
public:
    explicit CZRKGameClientViewTestPeer(CZRKGameClientView& view) : mView(view) {}

    int32_t Gold() const { return mView.mGold; }
    int32_t WonAmount() const { return mView.mWonAmount; }
    bool PopupWon() const { return mView.mPopupWon; }
    int32_t SecondAmount() const { return mView.mSecondAmount; }
    int32_t Period() const { return mView.mPeriod; }
    float PeriodCountdown() const { return mView.mPeriodCountdown; }
    int32_t PeriodState() const { return mView.mPeriodState; }
    std::string PlayerName() const { return std::string(ReadTextField(mView.mPlayerName)); }
    const std::vector<GAMENUM>& DrawHistory() const { return mView.mDrawHistory; }
    bool PopupBetPlaced() const { return mView.mPopupBetPlaced; }
    bool PopupNotEnoughGold() const { return mView.mPopupNotEnoughGold; }
    bool PopupGoldLimit() const { return mView.mPopupGoldLimit; }
    DWORD CarSoundChannel() const { return mView.mCarSoundChannel; }
    BET_WRITE& ChaseBet() { return mView.mChaseBet; }
    const CMD_GF_ZLVR_BetRecordPage_C& BetRecordPage() const { return mView.mBetRecordPage; }
    int32_t RecordPage() const { return mView.mRecordPage; }
    int32_t HistoryPage() const { return mView.mHistoryPage; }
    int32_t WinningTotal() const { return mView.mWinningTotal; }
    std::size_t ChaseRecordCount() const { return mView.mChaseRecords.size(); }
    bool PopupNoChaseRecords() const { return mView.mPopupNoChaseRecords; }
    bool ChasePanelOpen() const { return mView.mChasePanelOpen; }
    bool ChaseDetailOpen() const { return mView.mChaseDetailOpen; }
    const char* ClaimText(int row) const { return mView.mClaimTexts[row]; }
    void OpenChase(bool panel, bool detail)
    {
        mView.mChasePanelOpen = panel;
        mView.mChaseDetailOpen = detail;
    }

    // Betting table.
    int32_t Units() const { return mView.mUnits; }
    int32_t Tab() const { return mView.mTab; }
    int32_t ComboType() const { return mView.mComboType; }
    const BET_CELL& SingleCell(int place, int car) const { return mView.mSingleCells[place - 1][car - 1]; }
    const BET_CELL& ComboCell(int place, int car) const { return mView.mComboCells[place - 1][car - 1]; }
    const BET_CELL& OddEvenCell(int place, bool even) const { return mView.mOddEvenCells[place - 1][even ? 1 : 0]; }
    const BET_CELL& DragonTigerCell(int place, bool dragon) const
    {
        return mView.mDragonTigerCells[place - 1][dragon ? 0 : 1];
    }
    const BET_CELL& SumClassCell(int index) const { return mView.mSumClassCells[index]; }
    const BET_CELL& ExactSumCell(int sum) const { return mView.mExactSumCells[sum - 6]; }

private:
    CZRKGameClientView& mView;
};

namespace shell_test {

#ifdef ZELVARAN_TEST_PACK_DIR
// Where the pack's layout file puts an element of the chase panel (its image, then its tag).
inline gcn::Rectangle ChasePlacement(const std::string& image, int32_t tag)
{
    const std::string path = std::string(ZELVARAN_TEST_PACK_DIR) + "/Zelvaran/Image/zhuihao/" + image + ".att";
    ATT_RECORD record{};
    EXPECT_EQ(layout::FindRecord(path.c_str(), tag, record), layout::Lookup::kFound) << path;
    return gcn::Rectangle(record.posX, record.posY, 0, 0);
}
#endif

// Payloads as the platform hands them over: exactly size bytes on the heap (so that a read past
// the end is caught by the sanitizer), null when size is 0.
class Payload {
public:
    Payload(const void* record, std::size_t recordSize, std::size_t size) : mBytes(size, 0)
    {
        if (size > 0)
            std::memcpy(mBytes.data(), record, recordSize < size ? recordSize : size);
    }
    const void* Data() const { return mBytes.empty() ? nullptr : mBytes.data(); }
    WORD Size() const { return static_cast<WORD>(mBytes.size()); }

private:
    std::vector<uint8_t> mBytes;
};

template <class Record>
Payload MakePayload(const Record& record, std::size_t size = sizeof(Record))
{
    return Payload(&record, sizeof record, size);
}

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(mHost.Start(error)) << error;
        NewDialog();
    }

    void TearDown() override { DropDialog(); }

    // A fresh dialog, started as the platform starts it: InitClientFrame, then the first frame,
    // which loads the view's resources.
    template <class Dialog = CGameClientDlg>
    void NewDialog()
    {
        DropDialog();
        mDialog = std::make_unique<Dialog>();
        mHost.SetDialog(mDialog.get());
        mHost.SetView(mDialog->GetZrkGameView());
        ASSERT_TRUE(mDialog->InitClientFrame());
        ASSERT_TRUE(mHost.RunFrame());
        mHost.ClearRecordings();
    }

    void DropDialog()
    {
        mHost.SetView(nullptr);
        mHost.SetDialog(nullptr);
        mDialog.reset();
    }

    CZRKGameClientView& View() { return *static_cast<CZRKGameClientView*>(mDialog->GetZrkGameView()); }
    CZRKGameClientViewTestPeer Peer() { return CZRKGameClientViewTestPeer(View()); }

    bool Message(WORD subCommand, const Payload& payload)
    {
        return mDialog->OnGameMessage(subCommand, payload.Data(), payload.Size());
    }

    LRESULT Send(UINT message, LPARAM lParam = 0) { return mDialog->SendMessage(message, 0, lParam); }

    const std::vector<platform::SentMessage>& Sends() const { return mHost.Sends(); }

    platform::Host mHost{platform::TestOptions(ZELVARAN_TEST_PACK_DIR)};
    std::unique_ptr<CGameClientDlg> mDialog;
};

}  // namespace shell_test
