#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <guichan/mouseevent.hpp>
#include <guichan/rectangle.hpp>

#include "common/Protocol.h"
#include "common/Singleton.h"
#include "platform/CZRKGameFrameView.h"
#include "platform/IAnimationSink.h"
#include "platform/IBtnDrawSink.h"
#include "platform/WinTypes.h"
#include "platform/hge.h"
#include "scenes/VL_CAR.h"
#include "scenes/VL_ENDSHOW.h"
#include "scenes/VL_HELP.h"
#include "uikit/IUICreateInterface.h"
#include "view/BET_CELL.h"

class VLButton;
class VLImage;
class ZRKHgeAnimation;
class ZRKHgeButton;
class ZRKHgeFont;
class ZRKHgeImage;

// Command ids of the view's platform buttons; a click reaches OnCommand with the id.
constexpr int ID_BTN_BET_RECORDS = 248;
constexpr int ID_BTN_HISTORY = 249;
constexpr int ID_BTN_CONFIRM = 250;
constexpr int ID_BTN_TAB_SINGLE = 251;
constexpr int ID_BTN_TAB_COMBO = 252;
constexpr int ID_BTN_TAB_DRAGON_TIGER = 253;
constexpr int ID_BTN_TAB_SUM = 254;
constexpr int ID_BTN_WATCH = 255;
constexpr int ID_BTN_CHASE = 268;
constexpr int ID_BTN_RULES = 269;
constexpr int ID_BTN_RULES_UP = 270;
constexpr int ID_BTN_RULES_DOWN = 271;
constexpr int ID_BTN_RULES_CLOSE = 272;
constexpr int ID_BTN_PAGE_PREV = 273;
constexpr int ID_BTN_PAGE_NEXT = 274;
constexpr int ID_BTN_CLAIM = 275;             // + row - 1 for bet-record row 1..11
constexpr int ID_BTN_CHASE_TOTAL_OK = 287;
constexpr int ID_BTN_CHASE_TOTAL_CANCEL = 288;

// Timer ids of the view (one shot each, re-armed when needed).
constexpr unsigned IDT_RACE_RUN = 100;
constexpr unsigned IDT_RACE_FINISH_LINE = 101;
constexpr unsigned IDT_RACE_DASH = 102;
constexpr unsigned IDT_RACE_PODIUM = 103;
constexpr unsigned IDT_RACE_OVER = 104;
constexpr unsigned IDT_PRE_RACE_COUNTDOWN = 105;
constexpr unsigned IDT_RESULT_FALLBACK = 106;
constexpr unsigned IDT_WATCH_START = 107;
constexpr unsigned IDT_WON_POPUP = 108;
constexpr unsigned IDT_CLAIM_TEXTS = 109;

// Race states of the result sequence.
constexpr int32_t RACE_IDLE = 1;
constexpr int32_t RACE_RESULT_RECEIVED = 2;
constexpr int32_t RACE_WAIT_WATCH = 4;
constexpr int32_t RACE_RUNNING = 8;

// What the records panel shows.
constexpr int32_t RECORDS_BETS = 1;
constexpr int32_t RECORDS_HISTORY = 2;

// The texts of one chase record as the chase detail shows them (96 bytes, code page 936).
struct CHASE_ROW_TEXT {
    char betText[64];
    char unitsText[16];
    char periodText[16];
};
static_assert(sizeof(CHASE_ROW_TEXT) == 96, "CHASE_ROW_TEXT size");

// The betting table: the one game view, held by value by the game dialog and driven by the
// platform once handed to it. It owns its scenes, containers and cells; the drawable objects it
// creates while loading its resources live as long as the view (the platform frees the platform
// objects at shut-down). Everything runs on the user-interface thread.
class CZRKGameClientView : public Singleton<CZRKGameClientView>,
                           public CZRKGameFrameView,
                           public IAnimationSink,
                           public IBtnDrawSink,
                           public IUICreateInterface {
public:
    CZRKGameClientView();
    ~CZRKGameClientView() override;

    // Inherited from CZRKGameFrameView
    void draw(gcn::Graphics* graphics) override;
    void logic() override;
    void OnCommand(int id) override;
    void OnTimer(unsigned id) override;
    void drawExLayer(gcn::Graphics* graphics) override;
    // Creates every drawable object of the view, in one fixed order, then lays out the boards.
    void InitResource() override;
    void FrameViewHook1() override;
    void FrameViewHook2() override;
    DWORD FrameViewHook3() override;
    // The last virtual the view adds; nothing calls it.
    virtual void ClientViewHook();

    // Inherited from gcn::MouseListener (through CZRKGameFrameView)
    void mouseExited(gcn::MouseEvent& mouseEvent) override;
    void mousePressed(gcn::MouseEvent& mouseEvent) override;
    void mouseReleased(gcn::MouseEvent& mouseEvent) override;
    void mouseClicked(gcn::MouseEvent& mouseEvent) override;
    void mouseMoved(gcn::MouseEvent& mouseEvent) override;
    void mouseDragged(gcn::MouseEvent& mouseEvent) override;

    // Inherited from IUnknownEx: the framework's address check over the whole view.
    bool IsValid() override;

    // Inherited from IAnimationSink and IBtnDrawSink: nothing.
    void OnAniSinkA(DWORD event, DWORD value) override;
    void OnAniSinkB(DWORD frame) override;
    void OnBtnDraw(DWORD button, DWORD state) override;

    // Members the dialog calls for server messages. Each record has been size-checked by the
    // dialog's relay.
    void OnGameScene(const CMD_GF_ZLVR_GameScene_C* record);
    // Sub-commands 51 and 52 alike.
    void OnGoldUpdate(const CMD_GF_ZLVR_UserGold_C* record);
    void OnPeriodState(const CMD_GF_ZLVR_PeriodState_C* record);
    void OnDrawResult(const GAMENUM* record);
    void OnBetRecordPage(const CMD_GF_ZLVR_BetRecordPage_C* page);
    void OnHistoryResult(const GAMENUM* record);
    void OnWinningBets(const CMD_GF_ZLVR_WinningBets_C* record);
    void OnChaseRecord(const CMD_GF_ZLVR_UserBetRecord_C* record);
    void OnHistoryPage(const CMD_GF_ZLVR_HistoryPage_C* page);
    void ShowNotEnoughGoldPopup();
    void ShowBetPlacedPopup(bool show);
    // The server can no longer be reached: from now on the period header says the game is
    // offline, and what the dialog could not send is not shown as done. There is no way back.
    void SetOffline() { mOffline = true; }
    bool IsOffline() const { return mOffline; }

    // Members the dialog calls for window messages.
    // messageId is WM_COMBO_TYPE + i; any other value does nothing.
    void OnComboTypeSelected(int messageId);
    void ShowGoldLimitPopup();
    void CloseChasePanel();
    void HideChasePanel();
    void ChasePrevPage();
    void ChaseNextPage();
    // Row 1..10 of the chase page shown, or -1 to close the detail.
    void OnChaseRowSelected(int row);
    // Closes the chase detail; the bet rebuilt from the chosen chase record, to be sent.
    BET_WRITE& TakeChaseBet();
    void ClosePopups();

    // The waiting bets, for the dialog to send and then clear.
    std::vector<BET_WRITE>& GetBetList() { return mBetList; }
    void ClearBetList() { mBetList.clear(); }
    int32_t GetUserGold() const { return mGold; }
    // The channel of the race sound, so that the view can stop it.
    void SetCarSoundChannel(DWORD channel) { mCarSoundChannel = channel; }

private:
    // Lets the tests read the fields as the platform and the dialog leave them.
    friend class CZRKGameClientViewTestPeer;

    // Combination types (combo_types.cpp).
    void ApplyComboTypeRows();
    void SetComboActiveRows(int rows);
    void SetComboCaption(unsigned short typeBit);

    // Cell selection and captions (selection.cpp).
    void OnSingleClick(int x, int y, gcn::MouseEvent& event);
    void OnComboClick(int x, int y, gcn::MouseEvent& event);
    void OnDragonTigerClick(int x, int y, gcn::MouseEvent& event);
    void OnSumClick(int x, int y, gcn::MouseEvent& event);
    void UpdateComboReady();
    void FormatBetCaption(BET_CELL* cell);
    void DeselectAllCells();

    // Mouse hover (mouse.cpp).
    void UpdateHover(int x, int y);

    // Units entry and bet building (units_entry.cpp).
    void HandleUnitsKeyInput();
    int LimitUnitsCapped(int units);
    int LimitUnits(int units);
    int CalcPotentialWin(float odds);
    int GetOddsDecimals(float odds);
    // The waiting bets of the selected cells (or the combination) at the units entered.
    void BuildBetRecords();
    // Adds the units entered to every selected cell of the tab, once its bets have gone out.
    void CountUnitsPlaced();
    // After the bets were handed to the dialog: the units counted and the bet-placed popup,
    // unless the game is offline.
    void ShowPlacedIfSent();

    // Frame logic steps of the race scenery (result_sequence.cpp).
    void StepRaceBackground();
    void StepRaceFinishLine();
    void StepRaceFlag();

    // Drawing of the frame (drawing_frame.cpp).
    void DrawPlayerInfo(gcn::Graphics* graphics);
    void DrawOddsAndMaxWin(gcn::Graphics* graphics);

    // Drawing of the betting tabs (drawing_tabs.cpp).
    void DrawSinglePanel(gcn::Graphics* graphics);
    void DrawComboPanel(gcn::Graphics* graphics);
    void DrawRowCaptions(gcn::Graphics* graphics);
    void DrawDragonTigerPanel(gcn::Graphics* graphics);
    void DrawSumPanel(gcn::Graphics* graphics);
    void DrawComboGainTable(gcn::Graphics* graphics);

    // Watch tab (watch_tab.cpp).
    void DrawWatchPanel(gcn::Graphics* graphics);

    // Records panel (records.cpp).
    void DrawRecordsPanel(gcn::Graphics* graphics);
    // Claim text and claim button of every row of page; with holdNewestPeriod, the rows of the
    // period just drawn count as not drawn until the claim texts are revealed.
    void ApplyClaimStates(const CMD_GF_ZLVR_BetRecordPage_C& page, bool holdNewestPeriod);

    // Chase list (chase.cpp).
    void DrawChaseList(gcn::Graphics* graphics);
    void DrawChaseDetail(gcn::Graphics* graphics);
    void FormatBetRecordRow(CHASE_ROW_TEXT* row, const CMD_GF_ZLVR_UserBetRecord_C* record);
    // The chase record at row 1..10 of the page shown, or null.
    const CMD_GF_ZLVR_UserBetRecord_C* ChaseRecordAt(int row);

    // Bounds on what the server can make the view keep (server_entries.cpp, chase.cpp).
    // The draw history keeps the draws one past-draw page shows; older ones can never be read.
    static constexpr std::size_t kDrawHistoryLimit = kHistoryPageDraws;
    // The chase list keeps this many records (1000 pages); later ones are dropped uncounted.
    static constexpr int32_t kChaseRecordLimit = 10000;
    // Puts draw at the front of the history, dropping the oldest beyond the limit.
    void PushNewestDraw(const GAMENUM& draw);

    // Result sequence (result_sequence.cpp).
    // One notch of the mouse wheel scrolls the rules panel by this many pixels.
    static constexpr int kWheelStep = 20;
    // The race starts: tyres, cars and scenery move, the start sound and the race sound play.
    void StartRaceSequence();
    // Stops the race sound on the channel the dialog handed back.
    void StopCarSound();
    // The podium zooms in on the first three cars of draw.
    void RaisePodium(const GAMENUM& draw);

    // Index of COMBO_TOP10 in the combination tables.
    static constexpr int kComboTop10Index = 8;
    // Where the caret of the units entry starts.
    static constexpr int kUnitsTextX = 690;

    // Boards, selection and units entry.
    void ResetBetBoard();
    void ResetUnitsEntry();
    // Enables the five tab buttons but button; shows the combination-type buttons only for the
    // combination tab.
    void SelectTabButton(ZRKHgeButton* button);
    // Enables the twelve combination-type buttons but button.
    void SelectComboTypeButton(VLButton* button);

    // Table logic: boards, selection, units entry and commands (boards.cpp, selection.cpp,
    // units_entry.cpp, commands.cpp).
    // The most cells one tab holds (the single and the combination boards).
    static constexpr int kTabCellsMax = 100;
    // The cells of a tab in their search order: single and combination rows 0..9, each row's
    // columns 0..9; dragon-tiger column 0 then 1, each time big/small, odd/even, dragon/tiger rows;
    // sum classes then exact sums. Returns how many; 0 for the watch tab or any other value.
    int TabCells(int32_t tab, BET_CELL* (&cells)[kTabCellsMax]);
    // A click on a single, dragon-tiger or sum board of the tab shown.
    void OnBoardClick(int x, int y);
    // Makes cell the current one: its odds, caption and an open units entry.
    void SelectCell(BET_CELL* cell);
    void DeselectCell(BET_CELL* cell);
    // Nothing calls these three.
    void SelectTabButtonEx(ZRKHgeButton* button);
    void UpdateComboReadyOld();
    void CopyComboStates(short states[10][10], BET_CELL cells[10][10], bool toCells);
    // Selected cells of the tab shown, each of which takes the units typed (0 on the combination
    // and watch tabs).
    int SelectedCellCount();
    // Nothing calls these two. MaxUnitsPerCell needs at least one selected cell.
    void MakeCurrentBetRecord(BET_WRITE* out);
    int MaxUnitsPerCell();
    void OnTabCommand(int32_t tab, ZRKHgeButton* button);
    void OnComboTabCommand();
    void OnWatchCommand();
    void OnConfirmCommand();
    void OnChaseCommand();
    // Opens or closes the rules panel with its three buttons.
    void ShowRulesPanel(bool show);
    // The chase list's row buttons for the page shown: all ten below the last page, on the last
    // page only as many as it holds.
    void ShowChaseRowButtons();

    // Result sequence and popups.
    void ShowWonPopup();

    // Drawing.
    void DrawPeriodHeader(gcn::Graphics* graphics);

    // Steps of the frame's drawing (drawing_frame.cpp).
    void DrawOpeningHours(gcn::Graphics* graphics);
    void DrawWatchBadge(gcn::Graphics* graphics);

    // Records and containers.
    GAMENUM mCurrentResult{};
    CMD_GF_ZLVR_BetRecordPage_C mBetRecordPageCopy{};
    std::map<int, CMD_GF_ZLVR_UserBetRecord_C> mChaseRecords;
    int32_t mChasePage = 1;
    int32_t mChasePageCount = 0;
    int32_t mChaseCount = 0;
    CMD_GF_ZLVR_WinningBets_C mWinningBets{};
    int32_t mWinningTotal = 0;
    int32_t mHistoryPage = 0;
    int32_t mRecordRows = 0;
    int32_t mRecordPage = 1;
    CMD_GF_ZLVR_BetRecordPage_C mBetRecordPage{};
    char mClaimTexts[kBetRecordPageRows][16]{};
    std::vector<BET_WRITE> mBetList;
    CHASE_ROW_TEXT mChaseDetailRow{};
    BET_WRITE mChaseBet{};
    int32_t mChaseTotal = 0;  // gold

    // Scenes.
    VL_CAR mCarScene;
    VL_ENDSHOW mEndShowScene;
    VL_HELP mHelpScene;

    // Period, player and clock.
    int32_t mPeriod = 0;
    float mPeriodCountdown = 0.0f;  // seconds
    int32_t mPeriodState = PERIOD_STATE_CLOSED;
    char mPlayerName[32]{};  // code page 936; the constructor gives the default name
    int32_t mGold = 80000;
    int32_t mSecondAmount = 5000;
    float mLastTime = 0.0f;  // seconds
    float mNowTime = 0.0f;
    float mDeltaTime = 0.0f;
    HGE* mHge = hgeCreate(HGE_VERSION);  // the platform's engine, not owned
    DWORD mCarSoundChannel = 0;
    int32_t mLastResultPeriod = 0;
    int32_t mPreRaceCountdown = 0;
    int32_t mCountdownShown = 0;
    int32_t mRaceState = 0;  // RACE_*

    // Tab, records mode, selection and units entry.
    int32_t mTab = 0;  // BET_KIND_* or TAB_WATCH
    int32_t mRecordsMode = RECORDS_BETS;  // RECORDS_*
    int32_t mComboRows = 0;
    int32_t mComboType = 0;  // COMBO_*
    int32_t mComboTypeCounter[kComboTypeCount]{};
    uint8_t mComboTypeLock[kComboTypeCount]{};
    uint8_t* mComboLockPtr = nullptr;  // into mComboTypeLock
    int32_t* mComboCounterPtr = nullptr;  // into mComboTypeCounter
    bool mComboTabOpened = false;
    BET_CELL* mCurrentCell = nullptr;
    char mBetCaption[128]{};  // code page 936
    float mOdds = 0.0f;
    int32_t mPotentialWin = 0;
    int32_t mUnits = 0;
    char mUnitsText[32]{};
    int32_t mUnitsTextX = 0;
    int32_t mUnitsTextY = 0;
    int32_t mDigitCount = 0;
    float mCaretBlinkTime = 0.0f;
    bool mCaretVisible = false;
    bool mUnitsEntryActive = false;
    gcn::Rectangle mGainPanelRect;
    bool mGainPanelHover = false;

    // Popups and flags.
    bool mPopupNotEnoughGold = false;
    bool mPopupNoChaseRecords = false;
    bool mPopupChaseTotal = false;
    bool mPopupBetPlaced = false;
    bool mOffline = false;  // the server link has closed
    bool mPopupWon = false;
    bool mPopupGoldLimit = false;
    int32_t mWonAmount = 0;
    bool mClaimTextsReady = true;
    bool mPodiumShown = false;
    bool mResultHidden = false;
    bool mCountdownRunning = false;
    bool mCountdownBadge = false;
    bool mRaceBadge = false;
    bool mCountdownEnded = false;
    bool mFirstHistoryPage = true;
    bool mPodiumFromHistory = true;
    bool mChaseBusy = false;
    bool mChasePanelOpen = false;
    bool mChaseDetailOpen = false;
    bool mChaseQuerySent = false;

    // Race background.
    float mRaceSpeed = 0.0f;
    float mRaceAccel = 0.0f;
    float mFlagX = 0.0f;
    float mFlagY = 0.0f;
    int32_t mRaceStripX = 0;
    int32_t mRaceStripY = 0;
    float mFinishLineX = 0.0f;
    float mFinishLineY = 0.0f;
    float mBackgroundAX = 0.0f;
    float mBackgroundAY = 0.0f;
    float mBackgroundBX = 0.0f;
    float mBackgroundBY = 0.0f;
    bool mRaceRunning = false;
    bool mBackgroundScrolling = false;
    bool mFinishLineMoving = false;
    bool mFlagMoving = false;

    // Built after the scenes and destroyed before them.
    std::vector<GAMENUM> mDrawHistory;  // front = newest

    // Cells (277), in this order.
    BET_CELL mSingleCells[10][10];  // [place - 1][car - 1]
    BET_CELL mComboCells[10][10];  // [place - 1][car - 1]
    VLButton* mComboTypeButtons[kComboTypeCount]{};  // index i: type bit 1 << i
    BET_CELL mBigSmallCells[10][2];  // [place - 1][0 big, 1 small]
    BET_CELL mOddEvenCells[10][2];  // [place - 1][0 odd, 1 even]
    BET_CELL mDragonTigerCells[5][2];  // [place - 1][0 dragon, 1 tiger]
    BET_CELL mSumClassCells[5];  // odd, even, 21-27, 13-20, 6-12
    BET_CELL mExactSumCells[22];  // index i: sum i + 6

    // Drawable objects, created by InitResource and null until then.
    ZRKHgeAnimation* mFlagAnimation = nullptr;
    ZRKHgeImage* mLightRedImage = nullptr;
    ZRKHgeImage* mLightGreenImage = nullptr;
    ZRKHgeImage* mRaceStripImage = nullptr;
    ZRKHgeImage* mGainPanelImage = nullptr;
    ZRKHgeImage* mNowBetImage = nullptr;
    ZRKHgeImage* mNowWaitImage = nullptr;
    ZRKHgeImage* mWaitHintImage = nullptr;
    ZRKHgeImage* mBeginBlueImage = nullptr;
    ZRKHgeImage* mBeginYellowImage = nullptr;
    ZRKHgeImage* mNoBeginBlueImage = nullptr;
    ZRKHgeImage* mNoBeginYellowImage = nullptr;
    ZRKHgeImage* mMidBigBackImage = nullptr;
    ZRKHgeImage* mMidBigGoImage = nullptr;
    ZRKHgeImage* mBackgroundImage = nullptr;
    ZRKHgeImage* mRaceFrameImage = nullptr;
    ZRKHgeImage* mFinishLineImage = nullptr;
    ZRKHgeImage* mCaretImage = nullptr;
    ZRKHgeImage* mCarHeaderImage = nullptr;
    ZRKHgeImage* mSingleComboPanelImage = nullptr;
    ZRKHgeImage* mDragonTigerPanelImage = nullptr;
    ZRKHgeImage* mDragonTigerColumnImage = nullptr;
    ZRKHgeImage* mBigSmallHeaderImage = nullptr;
    ZRKHgeImage* mOddEvenHeaderImage = nullptr;
    ZRKHgeImage* mDragonTigerHeaderImage = nullptr;
    ZRKHgeImage* mBigIconImage = nullptr;
    ZRKHgeImage* mSmallIconImage = nullptr;
    ZRKHgeImage* mOddIconImage = nullptr;
    ZRKHgeImage* mEvenIconImage = nullptr;
    ZRKHgeImage* mDragonIconImage = nullptr;
    ZRKHgeImage* mTigerIconImage = nullptr;
    ZRKHgeImage* mSumPanelImage = nullptr;
    ZRKHgeImage* mSumLowerPanelImage = nullptr;
    ZRKHgeImage* mRaceBackgroundImages[2]{};  // drawn at background A and B
    ZRKHgeImage* mWatchHeaderImage = nullptr;
    ZRKHgeImage* mBackFrameImage = nullptr;
    ZRKHgeImage* mComboFlagImage = nullptr;
    ZRKHgeImage* mNumberRedImageA = nullptr;
    ZRKHgeImage* mNumberRedImageB = nullptr;
    ZRKHgeImage* mCarNumberDigits = nullptr;
    ZRKHgeImage* mOddsDigits = nullptr;
    ZRKHgeImage* mWatchPeriodDigits = nullptr;
    ZRKHgeImage* mHeaderDigits = nullptr;
    ZRKHgeImage* mBeginBlueDigits = nullptr;
    ZRKHgeImage* mBeginYellowDigits = nullptr;
    ZRKHgeImage* mMidBigDigits = nullptr;
    ZRKHgeImage* mHintBackdropImage = nullptr;
    ZRKHgeImage* mOkIconImage = nullptr;
    ZRKHgeImage* mBetPlacedTextImage = nullptr;
    ZRKHgeImage* mWonBackdropImage = nullptr;
    ZRKHgeImage* mWonTextImage = nullptr;
    ZRKHgeImage* mWonDigits = nullptr;
    ZRKHgeImage* mOnGoingImage = nullptr;
    ZRKHgeImage* mFinishImage = nullptr;
    ZRKHgeImage* mNoChaseTextImage = nullptr;
    ZRKHgeImage* mChaseTotalTextImage = nullptr;
    ZRKHgeImage* mChaseTotalDigits = nullptr;
    ZRKHgeImage* mChaseTotalGoldImage = nullptr;
    ZRKHgeImage* mNotEnoughGoldTextImage = nullptr;
    ZRKHgeImage* mHintIconImage = nullptr;
    ZRKHgeImage* mChaseNumberDigits = nullptr;
    ZRKHgeImage* mGameTimeDigits = nullptr;
    VLImage* mDoingBlueImage = nullptr;
    VLImage* mDoingYellowImage = nullptr;
    VLImage* mChasePanelImage = nullptr;
    VLImage* mChaseDetailImage = nullptr;
    VLImage* mGameTimeLabel = nullptr;
    VLImage* mColonImage = nullptr;
    VLImage* mLineImage = nullptr;
    VLButton* mChasePrevButton = nullptr;
    VLButton* mChaseNextButton = nullptr;
    VLButton* mChaseCloseButton = nullptr;
    VLButton* mChaseRowButtons[kChaseLookRows]{};  // index: chase row - 1
    VLButton* mChaseDetailCloseButton = nullptr;
    VLButton* mChaseAddButton = nullptr;
    VLButton* mPopupOkButton = nullptr;
    ZRKHgeButton* mTabButtons[5]{};  // single, combination, dragon-tiger, sum, watch
    ZRKHgeButton* mBetRecordsButton = nullptr;
    ZRKHgeButton* mHistoryButton = nullptr;
    ZRKHgeButton* mConfirmButton = nullptr;
    ZRKHgeButton* mChaseButton = nullptr;
    ZRKHgeButton* mRulesButton = nullptr;
    ZRKHgeButton* mPagePrevButton = nullptr;
    ZRKHgeButton* mPageNextButton = nullptr;
    ZRKHgeButton* mRulesUpButton = nullptr;
    ZRKHgeButton* mRulesDownButton = nullptr;
    ZRKHgeButton* mRulesCloseButton = nullptr;
    ZRKHgeButton* mChaseTotalOkButton = nullptr;
    ZRKHgeButton* mChaseTotalCancelButton = nullptr;
    ZRKHgeButton* mClaimButtons[kBetRecordPageRows]{};  // index: bet-record row - 1
    ZRKHgeFont* mFonts[16]{};
};
