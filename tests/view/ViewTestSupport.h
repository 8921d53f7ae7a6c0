#pragma once

// Test support for the main view: a resource folder built in code, a main window that records
// the messages sent to it, a running headless Host, and a peer that reads the view's fields.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <guichan/color.hpp>
#include <guichan/graphics.hpp>

#include "platform/CWnd.h"
#include "platform/Host.h"
#include "tests/support/RecordingSurface.h"
#include "uikit/LayoutFileWriter.h"
#include "uikit/VLButton.h"
#include "view/CZRKGameClientView.h"

namespace view_test {

// Fields of the view, read and written as the tests need them.
#define VIEW_FIELD(name) \
    static auto& name(CZRKGameClientView& view) { return view.m##name; }

}  // namespace view_test

class CZRKGameClientViewTestPeer {
public:
    VIEW_FIELD(CurrentResult)
    VIEW_FIELD(BetRecordPageCopy)
    VIEW_FIELD(ChaseRecords)
    VIEW_FIELD(ChasePage)
    VIEW_FIELD(ChasePageCount)
    VIEW_FIELD(ChaseCount)
    VIEW_FIELD(WinningBets)
    VIEW_FIELD(WinningTotal)
    VIEW_FIELD(HistoryPage)
    VIEW_FIELD(RecordRows)
    VIEW_FIELD(RecordPage)
    VIEW_FIELD(BetRecordPage)
    VIEW_FIELD(ClaimTexts)
    VIEW_FIELD(BetList)
    VIEW_FIELD(DrawHistory)
    VIEW_FIELD(ChaseTotal)
    VIEW_FIELD(CarScene)
    VIEW_FIELD(EndShowScene)
    VIEW_FIELD(HelpScene)
    VIEW_FIELD(Period)
    VIEW_FIELD(PeriodCountdown)
    VIEW_FIELD(PeriodState)
    VIEW_FIELD(PlayerName)
    VIEW_FIELD(Gold)
    VIEW_FIELD(SecondAmount)
    VIEW_FIELD(LastTime)
    VIEW_FIELD(Hge)
    VIEW_FIELD(CarSoundChannel)
    VIEW_FIELD(LastResultPeriod)
    VIEW_FIELD(RaceState)
    VIEW_FIELD(CountdownShown)
    VIEW_FIELD(PreRaceCountdown)
    VIEW_FIELD(Tab)
    VIEW_FIELD(RecordsMode)
    VIEW_FIELD(ComboRows)
    VIEW_FIELD(ComboType)
    VIEW_FIELD(ComboTypeLock)
    VIEW_FIELD(ComboTypeCounter)
    VIEW_FIELD(ComboLockPtr)
    VIEW_FIELD(ComboCounterPtr)
    VIEW_FIELD(ComboTabOpened)
    VIEW_FIELD(CurrentCell)
    VIEW_FIELD(BetCaption)
    VIEW_FIELD(Odds)
    VIEW_FIELD(PotentialWin)
    VIEW_FIELD(Units)
    VIEW_FIELD(UnitsTextX)
    VIEW_FIELD(UnitsTextY)
    VIEW_FIELD(UnitsEntryActive)
    VIEW_FIELD(CaretVisible)
    VIEW_FIELD(GainPanelRect)
    VIEW_FIELD(PopupNotEnoughGold)
    VIEW_FIELD(PopupNoChaseRecords)
    VIEW_FIELD(PopupChaseTotal)
    VIEW_FIELD(PopupBetPlaced)
    VIEW_FIELD(PopupWon)
    VIEW_FIELD(PopupGoldLimit)
    VIEW_FIELD(WonAmount)
    VIEW_FIELD(ClaimTextsReady)
    VIEW_FIELD(PodiumShown)
    VIEW_FIELD(ResultHidden)
    VIEW_FIELD(CountdownRunning)
    VIEW_FIELD(RaceBadge)
    VIEW_FIELD(FirstHistoryPage)
    VIEW_FIELD(PodiumFromHistory)
    VIEW_FIELD(ChaseBusy)
    VIEW_FIELD(ChasePanelOpen)
    VIEW_FIELD(ChaseDetailOpen)
    VIEW_FIELD(ChaseQuerySent)
    VIEW_FIELD(FlagX)
    VIEW_FIELD(BackgroundBX)
    VIEW_FIELD(SingleCells)
    VIEW_FIELD(ComboCells)
    VIEW_FIELD(ComboTypeButtons)
    VIEW_FIELD(BigSmallCells)
    VIEW_FIELD(OddEvenCells)
    VIEW_FIELD(DragonTigerCells)
    VIEW_FIELD(SumClassCells)
    VIEW_FIELD(ExactSumCells)
    VIEW_FIELD(FlagAnimation)
    VIEW_FIELD(GainPanelImage)
    VIEW_FIELD(RaceBackgroundImages)
    VIEW_FIELD(GameTimeDigits)
    VIEW_FIELD(DoingBlueImage)
    VIEW_FIELD(DoingYellowImage)
    VIEW_FIELD(ChasePanelImage)
    VIEW_FIELD(ChaseDetailImage)
    VIEW_FIELD(GameTimeLabel)
    VIEW_FIELD(ColonImage)
    VIEW_FIELD(LineImage)
    VIEW_FIELD(ChasePrevButton)
    VIEW_FIELD(ChaseNextButton)
    VIEW_FIELD(ChaseCloseButton)
    VIEW_FIELD(ChaseRowButtons)
    VIEW_FIELD(ChaseDetailCloseButton)
    VIEW_FIELD(ChaseAddButton)
    VIEW_FIELD(PopupOkButton)
    VIEW_FIELD(TabButtons)
    VIEW_FIELD(BetRecordsButton)
    VIEW_FIELD(HistoryButton)
    VIEW_FIELD(ConfirmButton)
    VIEW_FIELD(ChaseButton)
    VIEW_FIELD(RulesButton)
    VIEW_FIELD(PagePrevButton)
    VIEW_FIELD(PageNextButton)
    VIEW_FIELD(RulesUpButton)
    VIEW_FIELD(RulesDownButton)
    VIEW_FIELD(RulesCloseButton)
    VIEW_FIELD(ChaseTotalOkButton)
    VIEW_FIELD(ChaseTotalCancelButton)
    VIEW_FIELD(ClaimButtons)
    VIEW_FIELD(Fonts)

    // Records panel and chase list.
    VIEW_FIELD(ChaseDetailRow)
    VIEW_FIELD(ChaseBet)
    static void ApplyClaimStates(CZRKGameClientView& view, bool holdNewestPeriod)
    {
        view.ApplyClaimStates(view.mBetRecordPageCopy, holdNewestPeriod);
    }
    static void FormatBetRecordRow(CZRKGameClientView& view, CHASE_ROW_TEXT* row,
                                   const CMD_GF_ZLVR_UserBetRecord_C& record)
    {
        view.FormatBetRecordRow(row, &record);
    }
    static void DrawRecordsPanel(CZRKGameClientView& view, gcn::Graphics* graphics) { view.DrawRecordsPanel(graphics); }
    static void DrawChaseList(CZRKGameClientView& view, gcn::Graphics* graphics) { view.DrawChaseList(graphics); }
    static void DrawChaseDetail(CZRKGameClientView& view, gcn::Graphics* graphics)
    {
        view.DrawChaseDetail(graphics);
    }

    // Every ZRKHgeImage the view holds itself: the 62 named images, then the 277 cell images.
    static std::vector<const ZRKHgeImage*> Images(CZRKGameClientView& view);
    // The 277 cells, in their declaration order.
    static std::vector<BET_CELL*> Cells(CZRKGameClientView& view);

    // Table logic: boards, selection, units entry and commands.
    VIEW_FIELD(DigitCount)
    VIEW_FIELD(CaretBlinkTime)
    VIEW_FIELD(DeltaTime)
    VIEW_FIELD(GainPanelHover)
    VIEW_FIELD(UnitsText)
    static void ResetBetBoard(CZRKGameClientView& view) { view.ResetBetBoard(); }
    static void HandleUnitsKeyInput(CZRKGameClientView& view) { view.HandleUnitsKeyInput(); }
    static int LimitUnitsCapped(CZRKGameClientView& view, int units) { return view.LimitUnitsCapped(units); }
    static int LimitUnits(CZRKGameClientView& view, int units) { return view.LimitUnits(units); }
    static int CalcPotentialWin(CZRKGameClientView& view, float odds) { return view.CalcPotentialWin(odds); }
    static int GetOddsDecimals(CZRKGameClientView& view, float odds) { return view.GetOddsDecimals(odds); }
    static void BuildBetRecords(CZRKGameClientView& view) { view.BuildBetRecords(); }
    static void MakeCurrentBetRecord(CZRKGameClientView& view, BET_WRITE* out) { view.MakeCurrentBetRecord(out); }
    static int MaxUnitsPerCell(CZRKGameClientView& view) { return view.MaxUnitsPerCell(); }
    static void SelectTabButtonEx(CZRKGameClientView& view, ZRKHgeButton* button) { view.SelectTabButtonEx(button); }
    static void UpdateComboReadyOld(CZRKGameClientView& view) { view.UpdateComboReadyOld(); }
    static void CopyComboStates(CZRKGameClientView& view, short states[10][10], bool toCells)
    {
        view.CopyComboStates(states, view.mComboCells, toCells);
    }
    static void ApplyComboTypeRows(CZRKGameClientView& view) { view.ApplyComboTypeRows(); }
    static void DeselectAllCells(CZRKGameClientView& view) { view.DeselectAllCells(); }
    static void FormatBetCaption(CZRKGameClientView& view, BET_CELL* cell) { view.FormatBetCaption(cell); }
    // Result sequence, watch tab and scenes.
    VIEW_FIELD(CountdownEnded)
    VIEW_FIELD(CountdownBadge)
    VIEW_FIELD(RaceRunning)
    VIEW_FIELD(BackgroundScrolling)
    VIEW_FIELD(FinishLineMoving)
    VIEW_FIELD(FlagMoving)
    VIEW_FIELD(RaceSpeed)
    VIEW_FIELD(BackgroundAX)
    VIEW_FIELD(RaceStripX)
    VIEW_FIELD(RaceStripY)
    VIEW_FIELD(FinishLineX)
    VIEW_FIELD(FinishLineY)
    VIEW_FIELD(FlagY)
    VIEW_FIELD(RaceStripImage)
    VIEW_FIELD(LightRedImage)
    VIEW_FIELD(LightGreenImage)
    VIEW_FIELD(FinishLineImage)
    VIEW_FIELD(MidBigBackImage)
    VIEW_FIELD(MidBigGoImage)
    VIEW_FIELD(MidBigDigits)
    VIEW_FIELD(RaceFrameImage)
    VIEW_FIELD(WatchHeaderImage)
    VIEW_FIELD(WatchPeriodDigits)
    VIEW_FIELD(OnGoingImage)
    VIEW_FIELD(FinishImage)
    VIEW_FIELD(CarNumberDigits)
    VIEW_FIELD(HeaderDigits)
    static void DrawWatchPanel(CZRKGameClientView& view, gcn::Graphics* graphics) { view.DrawWatchPanel(graphics); }
    // Drawing of the frame and the betting tabs.
    VIEW_FIELD(BackgroundImage)
    VIEW_FIELD(CaretImage)
    VIEW_FIELD(HintBackdropImage)
    VIEW_FIELD(NotEnoughGoldTextImage)
    VIEW_FIELD(NoChaseTextImage)
    VIEW_FIELD(WonBackdropImage)
    VIEW_FIELD(NowWaitImage)
    VIEW_FIELD(WaitHintImage)
    VIEW_FIELD(BeginBlueImage)
    VIEW_FIELD(BeginYellowImage)
    VIEW_FIELD(NoBeginBlueImage)
    VIEW_FIELD(NoBeginYellowImage)
    VIEW_FIELD(SingleComboPanelImage)
    VIEW_FIELD(CarHeaderImage)
    VIEW_FIELD(ComboFlagImage)
    VIEW_FIELD(DragonTigerPanelImage)
    VIEW_FIELD(DragonTigerColumnImage)
    VIEW_FIELD(BigIconImage)
    VIEW_FIELD(TigerIconImage)
    VIEW_FIELD(SmallIconImage)
    VIEW_FIELD(EvenIconImage)
    VIEW_FIELD(SumPanelImage)
    VIEW_FIELD(SumLowerPanelImage)
};

#undef VIEW_FIELD

namespace view_test {

using Peer = CZRKGameClientViewTestPeer;

// A window message as the main window received it.
struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The application's main window for the view's messages; records every message it receives.
class RecordingWindow : public CWnd {
public:
    std::vector<Message> messages;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        messages.push_back({message, wParam, lParam});
        return 0;
    }
};

// Every image file the view reads (91) and every one its scenes read (30), under "Zelvaran/Image/".
extern const std::vector<std::string> kViewImageFiles;
extern const std::vector<std::string> kSceneImageFiles;

// Colours and sizes of the images that Resources::TableImages writes.
constexpr uint32_t kFillerColour = 0x808080;
constexpr uint32_t kBackgroundColour = 0x203040;
constexpr uint32_t kNowBetColour = 0x10C020;
constexpr uint32_t kNowWaitColour = 0xC02010;
constexpr uint32_t kWaitHintColour = 0x2010C0;
constexpr uint32_t kButtonColour = 0xE0E0A0;
constexpr int kButtonFrameWidth = 100;
constexpr int kButtonHeight = 40;
constexpr int kCarCellStripWidth = 322;  // not a multiple of 4: frames of 80 px
constexpr int kCellStripHeight = 44;

// A resource folder in a fresh temporary directory, removed again with the object.
class Resources {
public:
    Resources();
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    const std::string& Dir() const { return mDir; }

    // A solid image of width x height at the relative path (written as a BMP, which the platform
    // recognises by its content whatever the extension).
    void Image(const std::string& path, int width, int height, uint32_t rgb);
    // A layout file at the relative path.
    void Layout(const std::string& path, const layout::LayoutFileWriter& writer);
    // The six layout files the view reads, with a record for each tag it looks up.
    void AllLayouts();
    // Every image file, small and grey, except those of known sizes and colours that the tests
    // click, measure or read back.
    void TableImages();

private:
    std::string mDir;
};

// A running headless Host on a resource folder, with a recording main window and a view handed
// to the Host as its game view. The Host loads the view's resources in its first frame.
class ViewFixture : public ::testing::Test {
protected:
    // With standardResources false the test builds its folder in mResources before SetUp.
    explicit ViewFixture(bool standardResources = true);
    ~ViewFixture() override;

    void SetUp() override;
    void TearDown() override;

    CZRKGameClientView& View() { return *mView; }
    platform::Host& Host() { return *mHost; }

    // Runs the Host's first frame, in which it loads the view's resources.
    void Load();
    // Presses and releases the left button at (x, y) over two frames.
    void Click(int x, int y);
    // Presses and releases at (x, y) and draws button with input after each frame, as its owner's
    // drawing does.
    void ClickButton(VLButton* button, int x, int y);

    Resources mResources;
    std::unique_ptr<platform::Host> mHost;
    RecordingWindow mWindow;
    std::unique_ptr<CZRKGameClientView> mView;

private:
    bool mStandardResources;
};

}  // namespace view_test
