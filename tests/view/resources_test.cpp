/*
 * Loads the game view through a test fixture and checks the images, buttons, cells, fonts and
 * start values that loading leaves behind. A typical test calls Load() first, then reads the
 * view's internals through Peer and compares them with tables written out here. The plain tests
 * use the default fixture, while three derived fixtures pass false to it and lay down their own
 * image and layout files in their constructors, before Load() reads them. Those three serve to
 * identify which file an object came from, to count decodes and to provoke layout errors. Table
 * rows follow the view's own index order, so reordering either side breaks the match.
 */
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/ZRKHgeAnimation.h"
#include "platform/ZRKHgeButton.h"
#include "platform/ZRKHgeFont.h"
#include "platform/ZRKHgeImage.h"
#include "uikit/VLImage.h"
#include "tests/view/ViewTestSupport.h"

namespace view_test {
namespace {

using CZRKGameClientViewResources = ViewFixture;

TEST_F(CZRKGameClientViewResources, EveryImageObjectIsItsOwn)
{
    Load();
    const std::vector<const ZRKHgeImage*> images = Peer::Images(View());
    // An ASSERT, since the comparisons below mean nothing if the view hands out a different number
    // of objects.
    ASSERT_EQ(images.size(), 339u);
    const std::set<const ZRKHgeImage*> distinct(images.begin(), images.end());
    EXPECT_EQ(distinct.size(), 339u);
    // The set folds repeated null pointers into one entry, so 339 distinct values could still
    // include a single null; this line rules that out.
    EXPECT_EQ(distinct.count(nullptr), 0u);
    // A file named twice is loaded twice; the platform shares its pixels. The view's own images
    // come from 58 files, the cells from 3.
    std::set<const platform::Texture*> files;
    // Images loaded from the same file report the same texture pointer, so the set shrinks from
    // 339 objects to one entry per file.
    for (const ZRKHgeImage* image : images)
        files.insert(image->getTexture());
    EXPECT_EQ(files.count(nullptr), 0u);
    EXPECT_EQ(files.size(), 61u);
}

TEST_F(CZRKGameClientViewResources, ReadsNoFileOutsideItsTables)
{
    ::testing::internal::CaptureStderr();
    // The capture has to begin before loading, because the failures looked for are printed while
    // Load() runs.
    Load();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("cannot load"), std::string::npos) << errors;
    // Image failures show up on stderr, layout failures as message boxes, so both channels have to
    // stay quiet.
    EXPECT_TRUE(Host().MessageBoxes().empty());
    EXPECT_EQ(kViewImageFiles.size(), 91u);
}

TEST_F(CZRKGameClientViewResources, PlatformButtonsStandWhereTheTableSays)
{
    Load();
    CZRKGameClientView& view = View();
    struct Case {
        const char* name;
        ZRKHgeButton* button;
        int id;
        int x, y;
        bool visible;
        // For a hidden row the expected enabled state is false whatever this column says: "rules
        // up" has true here, yet isEnabled() must return false.
        bool enabled;
    };
    // The rows copy button pointers out of the view, so the table is built after Load().
    std::vector<Case> cases = {
        {"rules up", Peer::RulesUpButton(view), ID_BTN_RULES_UP, 922, 110, false, true},
        {"rules down", Peer::RulesDownButton(view), ID_BTN_RULES_DOWN, 922, 587, false, true},
        {"rules close", Peer::RulesCloseButton(view), ID_BTN_RULES_CLOSE, 879, 65, false, true},
        {"single tab", Peer::TabButtons(view)[0], ID_BTN_TAB_SINGLE, 178, 10, true, false},
        {"combo tab", Peer::TabButtons(view)[1], ID_BTN_TAB_COMBO, 298, 10, true, true},
        {"dragon-tiger tab", Peer::TabButtons(view)[2], ID_BTN_TAB_DRAGON_TIGER, 418, 10, true, true},
        {"sum tab", Peer::TabButtons(view)[3], ID_BTN_TAB_SUM, 538, 10, true, true},
        {"watch", Peer::TabButtons(view)[4], ID_BTN_WATCH, 658, 10, true, true},
        {"bet records", Peer::BetRecordsButton(view), ID_BTN_BET_RECORDS, 1000, 13, true, false},
        {"history", Peer::HistoryButton(view), ID_BTN_HISTORY, 1132, 13, true, true},
        {"confirm", Peer::ConfirmButton(view), ID_BTN_CONFIRM, 785, 615, true, false},
        {"chase", Peer::ChaseButton(view), ID_BTN_CHASE, 944, 615, true, true},
        {"rules", Peer::RulesButton(view), ID_BTN_RULES, 1122, 615, true, true},
        {"page prev", Peer::PagePrevButton(view), ID_BTN_PAGE_PREV, 1010, 554, true, true},
        {"page next", Peer::PageNextButton(view), ID_BTN_PAGE_NEXT, 1156, 554, true, true},
        {"chase total ok", Peer::ChaseTotalOkButton(view), ID_BTN_CHASE_TOTAL_OK, 457, 338, false, true},
        {"chase total cancel", Peer::ChaseTotalCancelButton(view), ID_BTN_CHASE_TOTAL_CANCEL, 619, 338, false,
         true},
    };
    // Rows count from 1 while the array counts from 0. Row 1 is element 0 with id 275 at y 114,
    // and row 11 is element 10 with id 285 at y 514.
    for (int row = 1; row <= 11; ++row)
        cases.push_back({"claim", Peer::ClaimButtons(view)[row - 1], 274 + row, 1200, 114 + 40 * (row - 1), false,
                         true});
    // 17 rows written out plus 11 claim buttons.
    ASSERT_EQ(cases.size(), 28u);

    std::set<ZRKHgeButton*> distinct;
    int visible = 0;
    for (const Case& c : cases) {
        // The claim rows share one name, so the id is added to tell them apart in a failure
        // message.
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.id));
        ASSERT_NE(c.button, nullptr);
        // Collected so that two rows pointing at one and the same button are noticed by the count
        // after the loop.
        distinct.insert(c.button);
        EXPECT_EQ(c.button->GetCommandId(), c.id);
        EXPECT_EQ(c.button->getX(), c.x);
        EXPECT_EQ(c.button->getY(), c.y);
        EXPECT_EQ(c.button->isVisible(), c.visible);
        // guichan counts a hidden widget as disabled.
        EXPECT_EQ(c.button->isEnabled(), c.visible && c.enabled);
        // Positions in guichan are relative to the parent, so the coordinates above are view
        // coordinates only while the view itself is the parent.
        EXPECT_EQ(c.button->getParent(), static_cast<gcn::Widget*>(&view));
        visible += c.button->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(distinct.size(), 28u);
    // The twelve are the five tabs, bet records, history, confirm, chase, rules and the two page
    // buttons.
    EXPECT_EQ(visible, 12);
}

TEST_F(CZRKGameClientViewResources, OwnButtonsSendTheirIdsFromTheirPlaces)
{
    Load();
    CZRKGameClientView& view = View();
    struct Case {
        const char* name;
        VLButton* button;
        // The message the window must receive on a click. These buttons are tested by what they
        // send, not by reading an id back from them.
        UINT id;
        int x, y;
        // True when the button must ignore clicks until it is made visible.
        bool hidden;
    };
    // Place is tested by clicking: x and y name the top left pixel, which must still belong to the
    // button.
    std::vector<Case> cases = {
        {"popup ok", Peer::PopupOkButton(view), WM_POPUP_OK, 544, 338, true},
        {"chase prev", Peer::ChasePrevButton(view), WM_CHASE_PAGE_PREV, 470, 500, false},
        {"chase next", Peer::ChaseNextButton(view), WM_CHASE_PAGE_NEXT, 640, 500, false},
        {"chase close", Peer::ChaseCloseButton(view), WM_CHASE_CLOSE, 820, 190, false},
        {"chase detail close", Peer::ChaseDetailCloseButton(view), WM_CHASE_DETAIL_CLOSE, 800, 310, false},
        {"chase add", Peer::ChaseAddButton(view), WM_CHASE_ADD, 600, 380, false},
    };
    // Type i sends WM_COMBO_TYPE + i and stands 39 pixels below the one before: type 0 at y 105,
    // type 8 at y 417.
    for (int i = 0; i < kComboTypeCount; ++i)
        cases.push_back({"combo type", Peer::ComboTypeButtons(view)[i], WM_COMBO_TYPE + i, 910, 105 + 39 * i, true});
    // Row 1 sends WM_CHASE_LOOK itself at y 220, row 10 sends WM_CHASE_LOOK + 9 at y 454.
    for (int row = 1; row <= 10; ++row)
        cases.push_back({"chase row", Peer::ChaseRowButtons(view)[row - 1], WM_CHASE_LOOK + row - 1, 695,
                         220 + 26 * (row - 1), true});
    // 6 named buttons, 10 chase rows and the combo types, which makes kComboTypeCount 12.
    ASSERT_EQ(cases.size(), 28u);

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.id));
        ASSERT_NE(c.button, nullptr);
        // Each button starts with an empty message list, so the count of one further down belongs
        // to this button alone.
        mWindow.messages.clear();
        // The top-ten type is the chosen one: its button starts disabled.
        c.button->SetEnabled(true);
        ClickButton(c.button, c.x, c.y);
        // The button is enabled by now, so silence here comes from being hidden. The second click,
        // after showing it, proves that the place was right and the first click did not simply
        // miss.
        if (c.hidden) {
            EXPECT_TRUE(mWindow.messages.empty());
            c.button->SetVisible(true);
            ClickButton(c.button, c.x, c.y);
        }
        // Must be an ASSERT: the next line reads element 0, which does not exist in an empty list.
        ASSERT_EQ(mWindow.messages.size(), 1u);
        EXPECT_EQ(mWindow.messages[0].message, c.id);
        mWindow.messages.clear();
        // One pixel up and to the left lies outside, so together with the hit above this pins the
        // corner exactly. "Popup ok" answers at 544, 338 and must not at 543, 337.
        ClickButton(c.button, c.x - 1, c.y - 1);
        EXPECT_TRUE(mWindow.messages.empty());
    }
}

TEST_F(CZRKGameClientViewResources, OwnImagesAreCreated)
{
    Load();
    CZRKGameClientView& view = View();
    const std::vector<VLImage*> images = {
        Peer::ChasePanelImage(view), Peer::DoingBlueImage(view), Peer::DoingYellowImage(view),
        Peer::ChaseDetailImage(view), Peer::GameTimeLabel(view), Peer::ColonImage(view), Peer::LineImage(view),
    };
    const std::set<VLImage*> distinct(images.begin(), images.end());
    EXPECT_EQ(distinct.size(), 7u);
    // A single null would still count as one distinct pointer, so the size of 7 does not exclude
    // it.
    EXPECT_EQ(distinct.count(nullptr), 0u);
}

TEST_F(CZRKGameClientViewResources, StartsOnTheSingleTabWithTopTenChosen)
{
    Load();
    CZRKGameClientView& view = View();
    EXPECT_EQ(Peer::Tab(view), BET_KIND_SINGLE);
    EXPECT_EQ(Peer::RecordsMode(view), RECORDS_BETS);
    for (int i = 0; i < kComboTypeCount; ++i) {
        SCOPED_TRACE(i);
        // The chosen type's button is the disabled one. Index 8 is top ten, and the lock and
        // counter pointers below must refer to the same index.
        EXPECT_EQ(Peer::ComboTypeButtons(view)[i]->IsEnabled(), i != 8);
    }
    EXPECT_EQ(Peer::ComboType(view), COMBO_TOP10);
    EXPECT_EQ(Peer::ComboRows(view), 10);
    // Compared by address: another type's slot could hold an equal value, and a pointer to the
    // wrong slot would go unnoticed.
    EXPECT_EQ(Peer::ComboLockPtr(view), &Peer::ComboTypeLock(view)[8]);
    EXPECT_EQ(Peer::ComboCounterPtr(view), &Peer::ComboTypeCounter(view)[8]);
    EXPECT_EQ(Peer::RaceState(view), RACE_IDLE);
    // -1 lies outside the range of a countdown, so it cannot be mistaken for a number already on
    // display.
    EXPECT_EQ(Peer::CountdownShown(view), -1);
    EXPECT_EQ(Peer::PreRaceCountdown(view), 10);
    EXPECT_EQ(Peer::UnitsTextX(view), 690);
    EXPECT_EQ(Peer::UnitsTextY(view), 644);
    EXPECT_EQ(Peer::FlagAnimation(view)->getX(), -550);
    EXPECT_EQ(Peer::FlagAnimation(view)->getY(), 139);
    EXPECT_TRUE(Peer::FlagAnimation(view)->IsPlaying());
    // Exact comparison of floats works here because whole numbers of this size are represented
    // without rounding.
    EXPECT_EQ(Peer::BackgroundBX(view), -908.0f);
    const gcn::Rectangle& gain = Peer::GainPanelRect(view);
    EXPECT_EQ(gain.x, 454);
    EXPECT_EQ(gain.y, 627);
    EXPECT_EQ(gain.width, 200);
    EXPECT_EQ(gain.height, 58);
    // The race scene stands at the start.
    const RACE_CAR* cars = Peer::CarScene(view).GetCars();
    EXPECT_EQ(cars[9].x, 754.0f);
    EXPECT_EQ(cars[9].laneY, 517.0f);
    EXPECT_EQ(cars[9].state, CAR_HOLD);
    EXPECT_EQ(cars[9].phase, CAR_PHASE_SHUFFLE);
}

TEST_F(CZRKGameClientViewResources, BoardsAreLaidOutFromTheirStrips)
{
    Load();
    CZRKGameClientView& view = View();
    struct Case {
        const char* name;
        const BET_CELL& cell;
        int x, y, width, height;
    };
    // Indices count from 0. On the 10 by 10 boards the first index is the place and the second the
    // car, so [9][9] is place 10, car 10. In the two-column boards column 1 is the second choice:
    // small, even or tiger. Exact sums begin at 6, so [20] is 26 and [21] is 27.
    const Case cases[] = {
        {"single car 10 place 10", Peer::SingleCells(view)[9][9], 818, 532, 80, 44},
        {"combo car 10 place 10", Peer::ComboCells(view)[9][9], 818, 532, 80, 44},
        {"small of place 10", Peer::BigSmallCells(view)[9][1], 201, 535, 120, 44},
        {"even of place 1", Peer::OddEvenCells(view)[0][1], 491, 103, 120, 44},
        {"tiger of place 5", Peer::DragonTigerCells(view)[4][1], 781, 295, 120, 44},
        {"sum 13-20", Peer::SumClassCells(view)[3], 40, 349, 200, 60},
        {"sum 6", Peer::ExactSumCells(view)[0], 300, 85, 200, 60},
        {"sum 26", Peer::ExactSumCells(view)[20], 708, 457, 200, 60},
        {"sum 27", Peer::ExactSumCells(view)[21], 504, 519, 200, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.cell.state, CELL_NORMAL);
        EXPECT_EQ(c.cell.x, c.x);
        EXPECT_EQ(c.cell.y, c.y);
        // The area that takes clicks must begin at the cell's drawing corner; a shift between the
        // two would make the player hit a neighbouring cell.
        EXPECT_EQ(c.cell.hitRect.x, c.x);
        EXPECT_EQ(c.cell.hitRect.y, c.y);
        EXPECT_EQ(c.cell.hitRect.width, c.width);
        EXPECT_EQ(c.cell.hitRect.height, c.height);
    }
    EXPECT_EQ(Peer::ExactSumCells(view)[21].odds, 118.0f);
    // Index 21 plus the first sum, 6, gives 27.
    EXPECT_EQ(Peer::ExactSumCells(view)[21].sumValue, 27);
    EXPECT_EQ(Peer::SumClassCells(view)[3].odds, 1.5f);
    EXPECT_EQ(Peer::SumClassCells(view)[4].odds, 5.0f);
    EXPECT_EQ(Peer::SumClassCells(view)[0].odd, 1);
    // Place and car differ on purpose: [2][6] is place 3, car 7, so swapped indices would be
    // caught, which a diagonal cell such as [9][9] cannot do.
    EXPECT_EQ(Peer::SingleCells(view)[2][6].car, 7);
    EXPECT_EQ(Peer::SingleCells(view)[2][6].place, 3);
    EXPECT_EQ(Peer::SingleCells(view)[2][6].odds, 9.8f);
    EXPECT_EQ(Peer::OddEvenCells(view)[5][1].even, 1);
    EXPECT_EQ(Peer::DragonTigerCells(view)[1][1].dragon, 0);
    // The table above samples single cells; this loop covers every cell Peer::Cells returns and
    // requires that no bet is on it.
    for (BET_CELL* cell : Peer::Cells(view)) {
        EXPECT_EQ(cell->state, CELL_NORMAL);
        EXPECT_EQ(cell->unitsPlaced, 0);
    }
}

TEST_F(CZRKGameClientViewResources, FontsHaveTheirColoursByIndex)
{
    Load();
    // Red, green and blue by font index. Drawing code picks a font by its number, so inserting one
    // in the middle would recolour the text of those after it.
    const uint8_t colours[16][3] = {
        {0, 0, 0},       {255, 255, 255}, {243, 216, 124}, {0, 0, 0},       {255, 255, 255}, {255, 218, 13},
        {0, 235, 255},   {255, 255, 255}, {210, 88, 28},   {255, 255, 255}, {255, 231, 46},  {243, 216, 124},
        {220, 220, 220}, {201, 169, 255}, {160, 211, 255}, {2, 105, 159},
    };
    std::set<ZRKHgeFont*> distinct;
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        ZRKHgeFont* font = Peer::Fonts(View())[i];
        ASSERT_NE(font, nullptr);
        distinct.insert(font);
        const gcn::Color& colour = font->GetColor();
        EXPECT_EQ(colour.r, colours[i][0]);
        EXPECT_EQ(colour.g, colours[i][1]);
        EXPECT_EQ(colour.b, colours[i][2]);
        // Alpha is not in the table because all sixteen colours are opaque.
        EXPECT_EQ(colour.a, 255);
    }
    // Several fonts share a colour, 0 and 3 for example, so equal colours cannot show whether the
    // objects are separate; the pointer count does.
    EXPECT_EQ(distinct.size(), 16u);
}

// The fonts 0 to 14 are "宋体", the last "微软雅黑". The space-padded columns of the records panel
// and the past draws line up only where a Latin character is half as wide as a CJK one, at every
// size the view opens "宋体" at.
TEST_F(CZRKGameClientViewResources, SongtiFontsLayLatinOnHalfACjkWidth)
{
    Load();
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        const ZRKHgeFont* font = Peer::Fonts(View())[i];
        // The width of one CJK character is the unit for the comparisons that follow.
        const int cjk = font->getWidth("期");
        // A font that measures everything as 0 would satisfy all the equalities below, so a
        // positive width is required first.
        ASSERT_GT(cjk, 0) << "no font";
        EXPECT_EQ(font->getWidth("00"), cjk);
        // Ten half-width digits must fill five full-width characters.
        EXPECT_EQ(font->getWidth("0123456789"), font->getWidth("期数期数期"));
        // Mixes a wide letter, a narrow one, a full stop and a digit: four halves equal two full
        // characters only if each Latin glyph has the same width.
        EXPECT_EQ(font->getWidth("Wi.1"), font->getWidth("期数"));
        // Four spaces stand in for two CJK characters, which is what keeps padded columns aligned.
        EXPECT_EQ(font->getWidth("期数    投注内容"), font->getWidth("期数期数投注内容"));
    }
    const ZRKHgeFont* sans = Peer::Fonts(View())[15];
    // Four characters on either side, so a difference in width can only come from the glyphs. It
    // also shows that font 15 is not a fixed-width one.
    EXPECT_LT(sans->getWidth("iiii"), sans->getWidth("WWWW")) << "微软雅黑 is a proportional face";
}

TEST_F(CZRKGameClientViewResources, FrameClockStartsAtLoading)
{
    // Moved before loading so that the clock is not at its starting value; a frame time left at
    // its initial value would otherwise be hard to tell from a correct one. The host counts
    // milliseconds, the view seconds, hence 5.0f below.
    Host().AdvanceClock(5000);
    Load();
    // The first frame, in which the Host loads the resources, runs at 5000 ms.
    EXPECT_EQ(Peer::LastTime(View()), 5.0f);
}

// Every image file gets a width of its own, so that an object's width names the file it loaded.
class CZRKGameClientViewResourceFiles : public ViewFixture {
protected:
    CZRKGameClientViewResourceFiles() : ViewFixture(false)
    {
        // Runs on across both lists, so a scene file never gets the width of a view file.
        int index = 0;
        for (const std::vector<std::string>* files : {&kViewImageFiles, &kSceneImageFiles}) {
            for (const std::string& file : *files) {
                // Four frames of a whole number of pixels, for the buttons.
                mWidths[file] = 4 * (index + 1);
                mResources.Image("Zelvaran/Image/" + file, mWidths[file], 4, kFillerColour);
                ++index;
            }
        }
        mResources.AllLayouts();
    }

    // at() throws for a file that was never written, where operator[] would quietly add it with
    // width 0.
    int WidthOf(const std::string& file) const { return mWidths.at(file); }

private:
    std::map<std::string, int> mWidths;
};

TEST_F(CZRKGameClientViewResourceFiles, EachObjectLoadsTheFileOfItsRow)
{
    Load();
    CZRKGameClientView& view = View();

    // The named images in their loading order (the last is the game-time digit strip), then the
    // cells board by board.
    std::vector<std::string> imageFiles = {
        "light_red.png", "light_green.png", "backin2.jpg", "downmouse.png", "nowbet.png", "nowwait.png",
        "zv_top_hint03.png", "begin_lan.png", "begin_huang.png", "nobegin_lan.png", "nobegin_huang.png",
        "midbigback.png", "midbiggo.png", "background.jpg", "background2.png", "end.png", "gb.png",
        "dzzh_car.png", "up_danzhu.png", "up_danzhu.png", "longhuUp3.png", "longhuUpdaxiao.png",
        "longhuUpdanshuang.png", "longhuUplonghu.png", "zv_icon_big.png", "zv_icon_small.png",
        "zv_icon_single.png", "zv_icon_double.png", "zv_icon_dragon.png", "zv_icon_tiger.png", "up_danzhu.png",
        "GYJleftdown.png", "backin.png", "backin.png", "guankan_up_black.png", "backframe.png",
        "zv_icon_flag.png", "num/number_red.png", "num/number_red.png", "num/shownum.png", "num/num_prilv.png",
        "num/show_qi.png", "num/rightup.png", "num/beginidx_lan.png", "num/beginidx_huang.png",
        "num/midbig.png", "zv_bg_hint.png", "zv_icon_ok.png", "zv_tex_hint03.png", "zv_bg_account.png",
        "zv_tex_get.png", "num/zv_num_get.png", "zv_tex_on_going.png", "zv_tex_finish.png",
        "zv_tex_hint04.png", "zv_tex_hint01.png", "num/zv_num_gold.png", "zv_tex_hint_gold.png",
        "zv_tex_hint02.png", "zv_icon_hint.png", "zhuihao/zv_zh_num.png", "lutime/zv_num_gametime.png",
    };
    ASSERT_EQ(imageFiles.size(), 62u);
    // The 200 are the single and combo boards, 10 by 10 each. The 50 are big/small and odd/even
    // with 20 each and dragon/tiger with 10. The 27 are the 5 sum classes and 22 exact sums. With
    // the 62 above that makes 339.
    imageFiles.insert(imageFiles.end(), 200, "bt/bt_danzhu_in.png");
    imageFiles.insert(imageFiles.end(), 50, "bt/bt_longhuli.png");
    imageFiles.insert(imageFiles.end(), 27, "bt/bt_GYJli.png");
    const std::vector<const ZRKHgeImage*> images = Peer::Images(view);
    // Guards the loop, which uses one index for both lists.
    ASSERT_EQ(images.size(), imageFiles.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "image " << i + 1 << " " << imageFiles[i]);
        ASSERT_NE(images[i], nullptr);
        EXPECT_EQ(images[i]->getWidth(), WidthOf(imageFiles[i]));
    }

    struct ButtonCase {
        ZRKHgeButton* button;
        const char* file;
    };
    // Both page buttons share a file, as do the two chase total buttons and the claim buttons, so
    // width proves the file but does not tell such buttons apart.
    std::vector<ButtonCase> buttons = {
        {Peer::RulesUpButton(view), "help/btn_roll_up.png"},
        {Peer::RulesDownButton(view), "help/btn_roll_down.png"},
        {Peer::RulesCloseButton(view), "help/zv_btn_close.png"},
        {Peer::TabButtons(view)[0], "bt/bt_danzhu.png"},
        {Peer::TabButtons(view)[1], "bt/bt_zuhe.png"},
        {Peer::TabButtons(view)[2], "bt/bt_longhu.png"},
        {Peer::TabButtons(view)[3], "bt/bt_gyj.png"},
        {Peer::TabButtons(view)[4], "bt/bt_guankan.png"},
        {Peer::BetRecordsButton(view), "bt/bt_xiazhujilu.png"},
        {Peer::HistoryButton(view), "bt/bt_wangqikaijiang.png"},
        {Peer::ConfirmButton(view), "bt/bt_queren.png"},
        {Peer::ChaseButton(view), "bt/bt_zhuihao.png"},
        {Peer::RulesButton(view), "bt/bt_bangzhu.png"},
        {Peer::PagePrevButton(view), "bt/bt_front.png"},
        {Peer::PageNextButton(view), "bt/bt_front.png"},
        {Peer::ChaseTotalOkButton(view), "bt/zv_btn_enter.png"},
        {Peer::ChaseTotalCancelButton(view), "bt/zv_btn_enter.png"},
    };
    for (ZRKHgeButton* claim : Peer::ClaimButtons(view))
        buttons.push_back({claim, "bt/zv_btn_public.png"});
    for (const ButtonCase& c : buttons) {
        SCOPED_TRACE(testing::Message() << "button " << c.button->GetCommandId() << " " << c.file);
        // The button reports the width of one frame, while WidthOf gives the whole strip of four.
        EXPECT_EQ(c.button->getWidth(), WidthOf(c.file) / 4);
    }

    struct OwnImageCase {
        VLImage* image;
        const char* file;
    };
    const OwnImageCase ownImages[] = {
        {Peer::ChasePanelImage(view), "zhuihao/zv_zh_bg.png"},
        {Peer::DoingBlueImage(view), "zv_tex_doing_blue.png"},
        {Peer::DoingYellowImage(view), "zv_tex_doing_yellow.png"},
        {Peer::ChaseDetailImage(view), "zhuihao/zv_add_bg_look.png"},
        {Peer::GameTimeLabel(view), "lutime/zv_txt_gametime.png"},
        {Peer::ColonImage(view), "lutime/zv_sign_colon.png"},
        {Peer::LineImage(view), "lutime/zv_sign_line.png"},
    };
    for (const OwnImageCase& c : ownImages) {
        SCOPED_TRACE(c.file);
        ASSERT_NE(c.image, nullptr);
        EXPECT_EQ(c.image->GetWidth(), WidthOf(c.file));
    }
}

// Only the view's own files, so that a decode counts against the view and not its scenes.
class CZRKGameClientViewDecoding : public ViewFixture {
protected:
    CZRKGameClientViewDecoding() : ViewFixture(false)
    {
        for (const std::string& file : kViewImageFiles)
            mResources.Image("Zelvaran/Image/" + file, 8, 4, kFillerColour);
        mResources.AllLayouts();
    }
};

TEST_F(CZRKGameClientViewDecoding, LoadingDecodesEachOfItsFilesOnce)
{
    // Building the fixture must not decode anything, otherwise the count after Load() would
    // include work done earlier.
    EXPECT_EQ(Host().DecodedImageFiles(), 0u);
    // The scenes' files are absent here and report themselves; that noise is not the point.
    ::testing::internal::CaptureStderr();
    Load();
    ::testing::internal::GetCapturedStderr();
    // 339 image objects over 91 files: a file named twice is decoded once.
    EXPECT_EQ(Peer::Images(View()).size(), 339u);
    // Higher than the 61 files behind the image objects, because the buttons and the view's own
    // controls load files too.
    EXPECT_EQ(Host().DecodedImageFiles(), 91u);
    EXPECT_EQ(kViewImageFiles.size(), 91u);
}

// Layout files that are missing or lack a tag: a message box each, the element stays null, and
// loading goes on.
struct LayoutCase {
    const char* name;
    // When true, the file exists but carries only tag 9, so the close buttons are still not found;
    // only the reported error changes.
    bool closeLayoutPresent;   // the file of both close buttons
    bool panelTagPresent;      // tag 1 in the panel backdrop's file
    // The expected message texts, in the order they are raised.
    std::vector<std::string> boxes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class CZRKGameClientViewLayoutFailures : public ViewFixture, public ::testing::WithParamInterface<LayoutCase> {
protected:
    CZRKGameClientViewLayoutFailures() : ViewFixture(false)
    {
        // GoogleTest sets the parameter before it constructs the fixture, so it can be read here
        // already.
        const LayoutCase& c = GetParam();
        mResources.TableImages();
        // The full set is written first and then damaged. The other way round, this call would put
        // the good files back.
        mResources.AllLayouts();
        const std::string chase = "Zelvaran/Image/zhuihao/";
        // Selects the overload of remove that reports through an error code instead of throwing.
        std::error_code ignored;
        if (c.closeLayoutPresent)
            mResources.Layout(chase + "zv_zh_btn_close.att", layout::LayoutFileWriter().AddPlain(9, 1, 1));
        else
            std::filesystem::remove(std::filesystem::path(mResources.Dir()) / (chase + "zv_zh_btn_close.att"),
                                    ignored);
        // The backdrop's file stays readable but holds tag 5 in place of tag 1, so the lookup of
        // the tag fails, not the opening of the file.
        if (!c.panelTagPresent)
            mResources.Layout(chase + "zv_zh_bg.att", layout::LayoutFileWriter().AddFrames(5, 1, 1, 2, 2, 1));
    }
};

TEST_P(CZRKGameClientViewLayoutFailures, ReportsEachAndLoadsTheRest)
{
    const LayoutCase& c = GetParam();
    Load();
    CZRKGameClientView& view = View();
    std::vector<std::string> texts;
    for (const platform::MessageBoxRecord& box : Host().MessageBoxes())
        texts.push_back(box.text);
    // Compares whole lists, so a missing, extra or reordered message fails as well as a wrong
    // text.
    EXPECT_EQ(texts, c.boxes);
    // Null in all three cases: the shared file is either gone or lacks the tags of both buttons.
    EXPECT_EQ(Peer::ChaseDetailCloseButton(view), nullptr);
    EXPECT_EQ(Peer::ChaseCloseButton(view), nullptr);
    EXPECT_EQ(Peer::ChasePanelImage(view) == nullptr, !c.panelTagPresent);
    // From here on, elements whose layouts are intact, down to the last font and the last exact
    // sum cell, show that loading did not stop at the first error.
    EXPECT_NE(Peer::ChaseAddButton(view), nullptr);
    EXPECT_NE(Peer::ChasePrevButton(view), nullptr);
    EXPECT_NE(Peer::ChaseRowButtons(view)[9], nullptr);
    EXPECT_NE(Peer::Fonts(view)[15], nullptr);
    EXPECT_EQ(Peer::ExactSumCells(view)[21].x, 504);

    // The missing elements are never touched: closing a period closes the chase panel.
    const CMD_GF_ZLVR_PeriodState_C open{PERIOD_STATE_OPEN, 1, 60};
    view.OnPeriodState(&open);
    const CMD_GF_ZLVR_PeriodState_C closed{PERIOD_STATE_CLOSED, 1, 30};
    view.OnPeriodState(&closed);
    // Frames are run with the null elements in place, so that updating and drawing have to cope
    // with them too.
    Host().RunFrames(2);
    EXPECT_FALSE(Peer::ChasePanelOpen(view));
}

// Expected twice in the first case, since each of the two close buttons opens the file for itself
// and reports its own failure.
const std::string kCloseLayoutMissing = "打开文件失败:Zelvaran/Image/zhuihao/zv_zh_btn_close.att";

// In the last case the panel's message comes before those of the buttons, because the list follows
// the order of loading. The lambda turns each case name into part of the test name, so names must
// be unique and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CZRKGameClientViewLayoutFailures,
    ::testing::Values(
        LayoutCase{"CloseLayoutMissing", false, true, {kCloseLayoutMissing, kCloseLayoutMissing}},
        LayoutCase{"CloseTagsMissing", true, true, {"没有找到按钮标签:6", "没有找到按钮标签:4"}},
        LayoutCase{"PanelTagMissingToo", true, false,
                   {"没有找到图片标签:1", "没有找到按钮标签:6", "没有找到按钮标签:4"}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace view_test
