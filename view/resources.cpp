/*
 * Builds everything the view draws with or takes clicks on: images, buttons, fonts and the scenes'
 * resources. Tables pair a pointer to a view member with a file name, and loops create the object
 * and store it through that pointer; widgets kept in arrays are created by index instead.
 * InitResource does this in numbered steps and ends by choosing the starting tab, resetting the
 * board and calling the base class. The order matters where a later step uses earlier objects: the
 * selection needs the buttons, and the board reset needs the flag and the cell images.
 */
#include <string>

#include "platform/Afx.h"
#include "platform/ZRKHgeAnimation.h"
#include "platform/ZRKHgeButton.h"
#include "platform/ZRKHgeFont.h"
#include "platform/ZRKHgeImage.h"
#include "view/CZRKGameClientView.h"
#include "view/Elements.h"

using view_detail::SetVisible;

namespace {

constexpr const char* kImageRoot = "Zelvaran/Image/";

// Returns a temporary string. Where a call below takes its c_str(), the pointer is valid only
// until that statement ends, so the callee must not keep it.
std::string ImagePath(const char* relative)
{
    return std::string(kImageRoot) + relative;
}

// Allocates a new object on each call, even for a path loaded before; the caller has to store the
// pointer.
ZRKHgeImage* LoadImage(const char* relative)
{
    return new ZRKHgeImage(ImagePath(relative), true);
}

// One row of the font table. The fields a, b and c go unchanged to the ZRKHgeFont constructor, and
// the last four form the colour set right after creation.
struct FontSpec {
    const char* face;
    int size;
    int a, b, c;
    int red, green, blue, alpha;
};

// Fonts by index into mFonts.
constexpr FontSpec kFonts[16] = {
    {"宋体", 18, 1, 0, 0, 0, 0, 0, 255},
    {"宋体", 14, 0, 0, 0, 255, 255, 255, 255},
    {"宋体", 14, 0, 0, 0, 243, 216, 124, 255},
    {"宋体", 15, 0, 0, 0, 0, 0, 0, 255},
    {"宋体", 12, 0, 0, 0, 255, 255, 255, 255},
    {"宋体", 14, 0, 0, 0, 255, 218, 13, 255},
    {"宋体", 14, 0, 0, 0, 0, 235, 255, 255},
    {"宋体", 14, 0, 0, 0, 255, 255, 255, 255},
    {"宋体", 12, 0, 0, 0, 210, 88, 28, 255},
    {"宋体", 12, 0, 0, 0, 255, 255, 255, 255},
    {"宋体", 12, 0, 0, 0, 255, 231, 46, 255},
    {"宋体", 18, 0, 0, 0, 243, 216, 124, 255},
    {"宋体", 14, 0, 0, 0, 220, 220, 220, 255},
    {"宋体", 12, 0, 0, 0, 201, 169, 255, 255},
    {"宋体", 12, 0, 0, 0, 160, 211, 255, 255},
    {"微软雅黑", 16, 0, 0, 0, 2, 105, 159, 255},
};

// Must name each index from 0 to 15 exactly once: a missing one would leave its mFonts entry
// uncreated, and a repeated one would overwrite the pointer to a font already made. The drawing
// code refers to fonts by index, so this order does not affect which font it gets.
constexpr int kFontCreationOrder[16] = {0, 1, 2, 5, 4, 6, 8, 9, 10, 11, 7, 3, 12, 13, 14, 15};

// Used for the cells of both the single and the combination board.
constexpr const char* kCarCellStrip = "bt/bt_danzhu_in.png";
constexpr const char* kDragonTigerCellStrip = "bt/bt_longhuli.png";
constexpr const char* kSumCellStrip = "bt/bt_GYJli.png";

}  // namespace

void CZRKGameClientView::InitResource()
{
    // Each row names the member that receives the image. A member may appear only once across the
    // tables, or the second load would overwrite the pointer to the first; the same path may
    // appear several times, as the panel backdrop does, and gives separate objects.
    struct ImageRow {
        ZRKHgeImage* CZRKGameClientView::*member;
        const char* path;
    };
    // Images 1 to 32 and 35 to 61 of the loading order; 33 and 34 are the two background strips.
    static constexpr ImageRow kImagesBeforeStrips[] = {
        {&CZRKGameClientView::mLightRedImage, "light_red.png"},
        {&CZRKGameClientView::mLightGreenImage, "light_green.png"},
        {&CZRKGameClientView::mRaceStripImage, "backin2.jpg"},
        {&CZRKGameClientView::mGainPanelImage, "downmouse.png"},
        {&CZRKGameClientView::mNowBetImage, "nowbet.png"},
        {&CZRKGameClientView::mNowWaitImage, "nowwait.png"},
        {&CZRKGameClientView::mWaitHintImage, "zv_top_hint03.png"},
        {&CZRKGameClientView::mBeginBlueImage, "begin_lan.png"},
        {&CZRKGameClientView::mBeginYellowImage, "begin_huang.png"},
        {&CZRKGameClientView::mNoBeginBlueImage, "nobegin_lan.png"},
        {&CZRKGameClientView::mNoBeginYellowImage, "nobegin_huang.png"},
        {&CZRKGameClientView::mMidBigBackImage, "midbigback.png"},
        {&CZRKGameClientView::mMidBigGoImage, "midbiggo.png"},
        {&CZRKGameClientView::mBackgroundImage, "background.jpg"},
        {&CZRKGameClientView::mRaceFrameImage, "background2.png"},
        {&CZRKGameClientView::mFinishLineImage, "end.png"},
        {&CZRKGameClientView::mCaretImage, "gb.png"},
        {&CZRKGameClientView::mCarHeaderImage, "dzzh_car.png"},
        {&CZRKGameClientView::mSingleComboPanelImage, "up_danzhu.png"},
        {&CZRKGameClientView::mDragonTigerPanelImage, "up_danzhu.png"},
        {&CZRKGameClientView::mDragonTigerColumnImage, "longhuUp3.png"},
        {&CZRKGameClientView::mBigSmallHeaderImage, "longhuUpdaxiao.png"},
        {&CZRKGameClientView::mOddEvenHeaderImage, "longhuUpdanshuang.png"},
        {&CZRKGameClientView::mDragonTigerHeaderImage, "longhuUplonghu.png"},
        {&CZRKGameClientView::mBigIconImage, "zv_icon_big.png"},
        {&CZRKGameClientView::mSmallIconImage, "zv_icon_small.png"},
        {&CZRKGameClientView::mOddIconImage, "zv_icon_single.png"},
        {&CZRKGameClientView::mEvenIconImage, "zv_icon_double.png"},
        {&CZRKGameClientView::mDragonIconImage, "zv_icon_dragon.png"},
        {&CZRKGameClientView::mTigerIconImage, "zv_icon_tiger.png"},
        {&CZRKGameClientView::mSumPanelImage, "up_danzhu.png"},
        {&CZRKGameClientView::mSumLowerPanelImage, "GYJleftdown.png"},
    };
    // Every entry of mRaceBackgroundImages loads this same file into an object of its own.
    static constexpr const char* kBackgroundStrip = "backin.png";
    static constexpr ImageRow kImagesAfterStrips[] = {
        {&CZRKGameClientView::mWatchHeaderImage, "guankan_up_black.png"},
        {&CZRKGameClientView::mBackFrameImage, "backframe.png"},
        {&CZRKGameClientView::mComboFlagImage, "zv_icon_flag.png"},
        {&CZRKGameClientView::mNumberRedImageA, "num/number_red.png"},
        {&CZRKGameClientView::mNumberRedImageB, "num/number_red.png"},
        {&CZRKGameClientView::mCarNumberDigits, "num/shownum.png"},
        {&CZRKGameClientView::mOddsDigits, "num/num_prilv.png"},
        {&CZRKGameClientView::mWatchPeriodDigits, "num/show_qi.png"},
        {&CZRKGameClientView::mHeaderDigits, "num/rightup.png"},
        {&CZRKGameClientView::mBeginBlueDigits, "num/beginidx_lan.png"},
        {&CZRKGameClientView::mBeginYellowDigits, "num/beginidx_huang.png"},
        {&CZRKGameClientView::mMidBigDigits, "num/midbig.png"},
        {&CZRKGameClientView::mHintBackdropImage, "zv_bg_hint.png"},
        {&CZRKGameClientView::mOkIconImage, "zv_icon_ok.png"},
        {&CZRKGameClientView::mBetPlacedTextImage, "zv_tex_hint03.png"},
        {&CZRKGameClientView::mWonBackdropImage, "zv_bg_account.png"},
        {&CZRKGameClientView::mWonTextImage, "zv_tex_get.png"},
        {&CZRKGameClientView::mWonDigits, "num/zv_num_get.png"},
        {&CZRKGameClientView::mOnGoingImage, "zv_tex_on_going.png"},
        {&CZRKGameClientView::mFinishImage, "zv_tex_finish.png"},
        {&CZRKGameClientView::mNoChaseTextImage, "zv_tex_hint04.png"},
        {&CZRKGameClientView::mChaseTotalTextImage, "zv_tex_hint01.png"},
        {&CZRKGameClientView::mChaseTotalDigits, "num/zv_num_gold.png"},
        {&CZRKGameClientView::mChaseTotalGoldImage, "zv_tex_hint_gold.png"},
        {&CZRKGameClientView::mNotEnoughGoldTextImage, "zv_tex_hint02.png"},
        {&CZRKGameClientView::mHintIconImage, "zv_icon_hint.png"},
        {&CZRKGameClientView::mChaseNumberDigits, "zhuihao/zv_zh_num.png"},
    };

    // Position, id and picture of one button. The member is null for buttons kept in arrays, where
    // the caller stores the result itself.
    struct ButtonRow {
        ZRKHgeButton* CZRKGameClientView::*member;
        int id;
        const char* path;
        int x, y;
    };
    static constexpr ButtonRow kRulesButtons[] = {
        {&CZRKGameClientView::mRulesUpButton, ID_BTN_RULES_UP, "help/btn_roll_up.png", 922, 110},
        {&CZRKGameClientView::mRulesDownButton, ID_BTN_RULES_DOWN, "help/btn_roll_down.png", 922, 587},
        {&CZRKGameClientView::mRulesCloseButton, ID_BTN_RULES_CLOSE, "help/zv_btn_close.png", 879, 65},
    };
    // A row's position in the table is its index in mTabButtons. Step 16 takes entry 0 as the
    // single tab, so reordering the rows would change the starting selection as well as the
    // layout. The last button, k = 4, stands at 178 + 480 = 658.
    struct TabRow {
        int id;
        const char* path;
    };
    // The tab buttons stand 120 px apart from x 178.
    static constexpr TabRow kTabButtons[5] = {
        {ID_BTN_TAB_SINGLE, "bt/bt_danzhu.png"},
        {ID_BTN_TAB_COMBO, "bt/bt_zuhe.png"},
        {ID_BTN_TAB_DRAGON_TIGER, "bt/bt_longhu.png"},
        {ID_BTN_TAB_SUM, "bt/bt_gyj.png"},
        {ID_BTN_WATCH, "bt/bt_guankan.png"},
    };
    // The two page buttons share one picture; DrawRecordsPanel writes their captions over them at
    // y 562, 8 px below their top edge, so moving a button means moving its caption too.
    static constexpr ButtonRow kTableButtons[] = {
        {&CZRKGameClientView::mBetRecordsButton, ID_BTN_BET_RECORDS, "bt/bt_xiazhujilu.png", 1000, 13},
        {&CZRKGameClientView::mHistoryButton, ID_BTN_HISTORY, "bt/bt_wangqikaijiang.png", 1132, 13},
        {&CZRKGameClientView::mConfirmButton, ID_BTN_CONFIRM, "bt/bt_queren.png", 785, 615},
        {&CZRKGameClientView::mChaseButton, ID_BTN_CHASE, "bt/bt_zhuihao.png", 944, 615},
        {&CZRKGameClientView::mRulesButton, ID_BTN_RULES, "bt/bt_bangzhu.png", 1122, 615},
        {&CZRKGameClientView::mPagePrevButton, ID_BTN_PAGE_PREV, "bt/bt_front.png", 1010, 554},
        {&CZRKGameClientView::mPageNextButton, ID_BTN_PAGE_NEXT, "bt/bt_front.png", 1156, 554},
    };
    // Both buttons use the same picture and height and differ in id and x.
    static constexpr ButtonRow kChaseTotalButtons[] = {
        {&CZRKGameClientView::mChaseTotalOkButton, ID_BTN_CHASE_TOTAL_OK, "bt/zv_btn_enter.png", 457, 338},
        {&CZRKGameClientView::mChaseTotalCancelButton, ID_BTN_CHASE_TOTAL_CANCEL, "bt/zv_btn_enter.png", 619,
         338},
    };

    // Leaves row.member alone, which is why a row with a null member is accepted; storing the
    // pointer is up to the caller.
    auto createButton = [this](const ButtonRow& row) {
        return new ZRKHgeButton(this, row.id, ImagePath(row.path), row.x, row.y, true);
    };
    const std::string chasePanel = ImagePath("zhuihao/zv_zh_bg.png");
    const std::string chaseDetail = ImagePath("zhuihao/zv_add_bg_look.png");
    const std::string chaseClose = ImagePath("zhuihao/zv_zh_btn_close.png");

    // 1. The chequered flag; the board reset places it.
    mFlagAnimation = new ZRKHgeAnimation(this, ImagePath("animation/flag.png"), 7, 7, 1, 0, 0, 16.0f, true);
    mFlagAnimation->SetAniSink(this);
    mFlagAnimation->SetMode(kAnimationLoop);
    mFlagAnimation->Play();

    // 2. Images 1 to 61; only the gain-table backdrop is translucent, set as soon as it exists.
    for (const ImageRow& row : kImagesBeforeStrips) {
        // Assigns to whichever view member the row names. The comparison below recognises the gain
        // panel by its member pointer rather than by its position, so rows can be moved without
        // losing its alpha.
        this->*row.member = LoadImage(row.path);
        if (row.member == &CZRKGameClientView::mGainPanelImage)
            mGainPanelImage->SetAlpha(0.75f);
    }
    // The loop variable is a reference to the pointer, so the assignment fills the array and not a
    // local copy.
    for (ZRKHgeImage*& strip : mRaceBackgroundImages)
        strip = LoadImage(kBackgroundStrip);
    for (const ImageRow& row : kImagesAfterStrips)
        this->*row.member = LoadImage(row.path);

    // 3. Own images, the game-time digits, then the game-time separators and the chase detail's
    //    buttons.
    VLCreatImage(&mChasePanelImage, chasePanel.c_str(), 1);
    VLCreatImage(&mDoingBlueImage, ImagePath("zv_tex_doing_blue.png").c_str(), 0, 0, 1, false);
    VLCreatImage(&mDoingYellowImage, ImagePath("zv_tex_doing_yellow.png").c_str(), 0, 0, 1, false);
    VLCreatImage(&mChaseDetailImage, chaseDetail.c_str(), 5);
    VLCreatImage(&mGameTimeLabel, ImagePath("lutime/zv_txt_gametime.png").c_str(), 13, 43, 1, false);
    mGameTimeDigits = LoadImage("lutime/zv_num_gametime.png");
    VLCreatImage(&mColonImage, ImagePath("lutime/zv_sign_colon.png").c_str(), 0, 0, 1, false);
    VLCreatImage(&mLineImage, ImagePath("lutime/zv_sign_line.png").c_str(), 0, 0, 1, false);
    // Uses the same close picture as the chase panel's own button in step 12; the message id tells
    // the two apart.
    VLCreateButton(&mChaseDetailCloseButton, chaseClose.c_str(), WM_CHASE_DETAIL_CLOSE, 6);
    VLCreateButton(&mChaseAddButton, ImagePath("zhuihao/zv_add_btn_add.png").c_str(), WM_CHASE_ADD, 7);

    // 4. The rules panel's buttons, hidden until the panel opens.
    for (const ButtonRow& row : kRulesButtons) {
        // The brackets in the next line are needed because -> binds tighter than ->*; without them
        // the compiler would look for setVisible on the member pointer itself.
        this->*row.member = createButton(row);
        (this->*row.member)->setVisible(false);
    }

    // 5. The claim buttons, hidden until a bet-record page shows their rows.
    for (int row = 0; row < kBetRecordPageRows; ++row) {
        // The id is the base plus the row, so a handler can get the row back by subtraction. The
        // tops follow the 40 px row step of the record list: row 3 has its button at 114 + 120 =
        // 234 and its text at 119 + 120 = 239.
        mClaimButtons[row] = createButton({nullptr, ID_BTN_CLAIM + row, "bt/zv_btn_public.png", 1200, 114 + 40 * row});
        mClaimButtons[row]->setVisible(false);
    }

    // 6. Tabs, records, confirm, chase, rules and page buttons.
    for (int k = 0; k < 5; ++k)
        mTabButtons[k] = createButton({nullptr, kTabButtons[k].id, kTabButtons[k].path, 178 + 120 * k, 10});
    for (const ButtonRow& row : kTableButtons)
        this->*row.member = createButton(row);

    // 7. The popups' shared OK button.
    VLCreateButton(&mPopupOkButton, ImagePath("bt/zv_btn_enter.png").c_str(), WM_POPUP_OK, 544, 338);
    // Hidden until one of the popup methods shows it; ClosePopups hides it again.
    SetVisible(mPopupOkButton, false);

    // 8. The buttons of the chase-total popup.
    for (const ButtonRow& row : kChaseTotalButtons) {
        // Created first and hidden at once, so neither button can appear before its popup does.
        this->*row.member = createButton(row);
        (this->*row.member)->setVisible(false);
    }

    // 9. Every cell has an image object of its own.
    for (int i = 0; i < 10; ++i) {
        // Taken by reference, so the image pointer lands in the view's own cell.
        for (BET_CELL& cell : mSingleCells[i])
            cell.image = LoadImage(kCarCellStrip);
        for (BET_CELL& cell : mComboCells[i])
            cell.image = LoadImage(kCarCellStrip);
    }

    // 10. The combination-type buttons share one image; the captions tell them apart.
    const std::string comboType = ImagePath("bt/bt_zuhe_qianN.png");
    // The index i is at once the button's place in the column, its offset from the base message id
    // and the caption index in DrawRowCaptions, so the three must keep the same order. The last of
    // the twelve, i = 11, stands at 105 + 429 = 534. All start hidden because the view opens on
    // the single tab.
    for (int i = 0; i < kComboTypeCount; ++i) {
        VLCreateButton(&mComboTypeButtons[i], comboType.c_str(), static_cast<int>(WM_COMBO_TYPE) + i, 910,
                       105 + 39 * i);
        SetVisible(mComboTypeButtons[i], false);
    }

    // 11. The cells of the other boards.
    for (int i = 0; i < 10; ++i) {
        // These two boards have ten rows with two opposite bets each, and j picks the same column
        // as the icon tables in DrawDragonTigerPanel.
        for (int j = 0; j < 2; ++j) {
            mBigSmallCells[i][j].image = LoadImage(kDragonTigerCellStrip);
            mOddEvenCells[i][j].image = LoadImage(kDragonTigerCellStrip);
        }
    }
    // Walked by its own size, because this board need not have ten rows like the two above.
    for (auto& row : mDragonTigerCells) {
        for (BET_CELL& cell : row)
            cell.image = LoadImage(kDragonTigerCellStrip);
    }
    for (BET_CELL& cell : mSumClassCells)
        cell.image = LoadImage(kSumCellStrip);
    for (BET_CELL& cell : mExactSumCells)
        cell.image = LoadImage(kSumCellStrip);

    // 12. The chase panel's buttons; the row buttons stay hidden until records arrive.
    VLCreateButton(&mChasePrevButton, ImagePath("zhuihao/zv_zh_btn_lastpage.png").c_str(), WM_CHASE_PAGE_PREV, 2);
    VLCreateButton(&mChaseNextButton, ImagePath("zhuihao/zv_zh_btn_nextpage.png").c_str(), WM_CHASE_PAGE_NEXT, 3);
    VLCreateButton(&mChaseCloseButton, chaseClose.c_str(), WM_CHASE_CLOSE, 4);
    const std::string chaseLook = ImagePath("zhuihao/zv_add_btn_look.png");
    // As with the claim buttons, the message id carries the row. The buttons stand 26 px apart, so
    // row 2 is at 220 + 52 = 272.
    for (int row = 0; row < kChaseLookRows; ++row) {
        VLCreateButton(&mChaseRowButtons[row], chaseLook.c_str(), static_cast<int>(WM_CHASE_LOOK) + row, 695,
                       220 + 26 * row);
        SetVisible(mChaseRowButtons[row], false);
    }

    // 13, 14. The view takes the keyboard focus; the frame clock starts now.
    setFocusable(true);
    // timeGetTime counts milliseconds, so a reading of 12500 is stored as 12.5 seconds; anything
    // compared with mLastTime has to be in seconds too.
    mLastTime = static_cast<float>(timeGetTime() / 1000.0);

    // 15. Fonts, each with its one colour.
    for (int index : kFontCreationOrder) {
        const FontSpec& font = kFonts[index];
        // The table index, not the creation order, decides the slot, so kFonts[5] is always
        // mFonts[5].
        mFonts[index] = new ZRKHgeFont(font.face, font.size, font.a, font.b, font.c);
        mFonts[index]->SetColor(gcn::Color(font.red, font.green, font.blue, font.alpha), -1);
    }

    // 16. Starting selection: single tab, bet records, combination type top ten.
    mTab = BET_KIND_SINGLE;
    // Needs the tab buttons from step 6.
    SelectTabButton(mTabButtons[0]);
    // The bet records are the list shown at the start, so their button is disabled.
    mBetRecordsButton->setEnabled(false);
    // Needs the type buttons from step 10. They stay hidden here, but one is already chosen when
    // the combination tab is first opened.
    SelectComboTypeButton(mComboTypeButtons[kComboTop10Index]);

    // 17. The scenes' own resources.
    mHelpScene.LoadResources();
    mCarScene.LoadResources();
    // Follows the scene's own loading, so the race is reset with its resources in place.
    mCarScene.ResetRace();
    mEndShowScene.LoadResources();

    // 18. The boards need every cell's image for their hit areas.
    ResetBetBoard();

    // Called last, when the view's widgets, fonts and board are already set up.
    CZRKGameFrameView::InitResource();
}
