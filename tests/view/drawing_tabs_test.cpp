/*
 * Puts the view into a given tab, cell state and bet amount through Peer, draws one frame, and
 * checks which images and texts came out and where. Images are read from the RecordingSurface
 * handed to draw(), texts from the Host's recording, so a cell is checked half in one log and half
 * in the other. DrawLogged empties the text recording before it draws, so text checks must run
 * before the next DrawLogged. Expected positions are literal pixels or offsets from the cell's own
 * x and y.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ZRKHgeImage.h"
#include "tests/support/RecordingSurface.h"
#include "tests/view/ViewTestSupport.h"

namespace view_test {
namespace {

class CZRKGameClientViewTabs : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        Load();
        // Drops what loading may have recorded, so that a test starts from an empty text log.
        Host().ClearRecordings();
    }

    // The frame drawn onto a log of its images; the texts it draws are in Host().Texts().
    RecordingSurface DrawLogged(int32_t tab)
    {
        // The tab is written straight into the view and not chosen through OnCommand, so whatever
        // else a tab switch does has not happened. A test that depends on it has to set it up
        // itself.
        Peer::Tab(View()) = tab;
        RecordingSurface log;
        // Must come before draw(). Together with the fresh surface it keeps an earlier frame out
        // of the counts and indexes checked afterwards.
        Host().ClearRecordings();
        View().draw(&log);
        return log;
    }

    // The texts drawn at (x, y), in order.
    std::vector<platform::DrawnText> TextsAt(int x, int y) const
    {
        // Copies the matches, so the result stays usable after the recording is cleared. The
        // position must match exactly: a text one pixel off counts as not drawn.
        std::vector<platform::DrawnText> out;
        for (const platform::DrawnText& drawn : mHost->Texts()) {
            if (drawn.x == x && drawn.y == y)
                out.push_back(drawn);
        }
        return out;
    }

    // Expects exactly one text at (x, y), reading text in font k.
    void ExpectTextAt(int x, int y, const std::string& text, int font)
    {
        const std::vector<platform::DrawnText> texts = TextsAt(x, y);
        // Guards texts[0] below and fails for a missing text as well as for one drawn twice.
        // ASSERT_EQ leaves only this helper; the calling test goes on with its next check.
        ASSERT_EQ(texts.size(), 1u) << text;
        EXPECT_EQ(texts[0].text, text);
        // The font argument is an index into the view's font table, not a size.
        EXPECT_EQ(texts[0].font, Peer::Fonts(View())[font]) << text;
    }

    // Expects the frame of state of the cell's strip drawn at the cell.
    void ExpectFrame(const RecordingSurface& log, const BET_CELL& cell, int frame)
    {
        // The lookup is by image, so this works for a cell whose image nothing else draws in the
        // same frame. A second draw of it fails the count below.
        const std::vector<RecordingSurface::Drawn> drawn = log.Of(cell.image);
        ASSERT_EQ(drawn.size(), 1u);
        // A strip holds four frames side by side and the division drops the remainder. For a strip
        // 322 px wide, frame 2 is expected to start at 2 * 80 = 160.
        const int frameWidth = cell.image->getWidth() / 4;
        EXPECT_EQ(drawn[0].form, RecordingSurface::kRegion);
        EXPECT_EQ(drawn[0].x, float(cell.x));
        EXPECT_EQ(drawn[0].y, float(cell.y));
        EXPECT_EQ(drawn[0].srcX, frame * frameWidth);
        EXPECT_EQ(drawn[0].srcY, 0);
        EXPECT_EQ(drawn[0].width, frameWidth);
        EXPECT_EQ(drawn[0].height, cell.image->getHeight());
    }
};

TEST_F(CZRKGameClientViewTabs, SingleCellShowsItsStateFrameAndUnitsPlaced)
{
    struct Case {
        const char* name;
        uint8_t state;
        uint16_t units;
        int frame;
        const char* text;
        int font;
    };
    // The font follows the state and not the count: 12 units are written in font 6 when hovered
    // and in font 7 when selected. 65535 is the largest value unitsPlaced can hold and would come
    // out as -1 if it passed through a signed 16-bit type.
    const Case cases[] = {
        {"normal, nothing placed", CELL_NORMAL, 0, 0, "     0注", 6},
        {"hovered, 12 placed", CELL_HOVER, 12, 1, "已投:12注", 6},
        {"selected, 12 placed", CELL_SELECTED, 12, 2, "已投:12注", 7},
        {"selected, most placed", CELL_SELECTED, 65535, 2, "已投:65535注", 7},
    };
    BET_CELL& cell = Peer::SingleCells(View())[9][9];
    // Pins the layout first, so that a moved cell is reported here and not as a missing text. The
    // count is then looked for at x 818 + 4 = 822.
    ASSERT_EQ(cell.x, 818);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cell.state = c.state;
        cell.unitsPlaced = c.units;
        const RecordingSurface log = DrawLogged(BET_KIND_SINGLE);
        // A strip 322 px wide gives frames of 80 px; its last two columns are never shown.
        ExpectFrame(log, cell, c.frame);
        EXPECT_EQ(log.Of(cell.image)[0].width, 80);
        ExpectTextAt(cell.x + 4, cell.y + 15, c.text, c.font);
    }
    // Panel and car header under every cell.
    const RecordingSurface log = DrawLogged(BET_KIND_SINGLE);
    EXPECT_EQ(log.Of(Peer::SingleComboPanelImage(View()))[0].y, 62.0f);
    EXPECT_EQ(log.Of(Peer::CarHeaderImage(View()))[0].x, 72.0f);
    // Draws are logged in order, so a lower index means drawn earlier and lying underneath.
    EXPECT_LT(log.IndexOf(Peer::CarHeaderImage(View())), log.IndexOf(Peer::SingleCells(View())[0][0].image));
}

TEST_F(CZRKGameClientViewTabs, ComboCellShowsFlagWhenHoveredAndFlagWithTextWhenSelected)
{
    struct Case {
        const char* name;
        uint8_t state;
        int frame;
        bool flag;
        bool text;
    };
    // The disabled state has a frame of its own, 3, but shows neither flag nor text, just as the
    // normal state does.
    const Case cases[] = {
        {"normal", CELL_NORMAL, 0, false, false},
        {"hovered", CELL_HOVER, 1, true, false},
        {"selected", CELL_SELECTED, 2, true, true},
        {"disabled", CELL_DISABLED, 3, false, false},
    };
    BET_CELL& cell = Peer::ComboCells(View())[3][5];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cell.state = c.state;
        cell.unitsPlaced = 7;  // never shown on this board
        const RecordingSurface log = DrawLogged(BET_KIND_COMBO);
        ExpectFrame(log, cell, c.frame);
        const std::vector<RecordingSurface::Drawn> flags = log.Of(Peer::ComboFlagImage(View()));
        // The flag image is one for the whole board, so a count of 1 also shows that no other cell
        // carries a flag. It must be an ASSERT because flags[0] is read next.
        ASSERT_EQ(flags.size(), c.flag ? 1u : 0u);
        if (c.flag) {
            EXPECT_EQ(flags[0].x, float(cell.x + 4));
            EXPECT_EQ(flags[0].y, float(cell.y + 7));
        }
        // The flag appears on hover already, the text only on selection. The five leading spaces
        // belong to the drawn text and have to match.
        if (c.text)
            ExpectTextAt(cell.x + 4, cell.y + 15, "     已选", 7);
        else
            EXPECT_TRUE(TextsAt(cell.x + 4, cell.y + 15).empty());
    }
}

TEST_F(CZRKGameClientViewTabs, ComboTypeButtonsIgnoreTheMouseUnderTheRulesPanel)
{
    Peer::Tab(View()) = BET_KIND_COMBO;
    VLButton* first = Peer::ComboTypeButtons(View())[0];
    first->SetVisible(true);
    // The covered case runs first, on a button the mouse has not touched yet. In the other order a
    // hover left from the uncovered round could be taken for a failure.
    for (bool rulesShown : {true, false}) {
        SCOPED_TRACE(rulesShown ? "rules shown" : "rules hidden");
        Peer::HelpScene(View()).SetShow(rulesShown);
        // Without this a message sent in one round would be counted again in the next.
        mWindow.messages.clear();
        // The point lies 5 px inside the button's corner at (910, 105), the place where its image
        // is looked for below.
        Host().InjectMouseMove(915, 110);
        Host().RunFrame();
        RecordingSurface log;
        View().draw(&log);
        bool hover = false;
        // The button is recognised by its place and its hover look by the source offset: the
        // second frame of a strip starts exactly one frame width in, so srcX equals width.
        for (const RecordingSurface::Drawn& e : log.drawn)
            hover = hover || (e.x == 910.0f && e.y == 105.0f && e.srcX == e.width);
        EXPECT_EQ(hover, !rulesShown);
        // Press and release are handled in separate frames, and the window's messages are read
        // only after two more frames have run.
        Host().InjectMouseDown(915, 110);
        Host().RunFrame();
        Host().InjectMouseUp(915, 110);
        Host().RunFrames(2);
        bool sent = false;
        // WM_COMBO_TYPE with nothing added to it is the message of the first type button.
        for (const Message& m : mWindow.messages)
            sent = sent || m.message == WM_COMBO_TYPE;
        EXPECT_EQ(sent, !rulesShown);
    }
}

TEST_F(CZRKGameClientViewTabs, RowCaptionsFollowTheTab)
{
    // The first three captions have a leading space that is part of the text, so they match only
    // with it.
    const char* const places[10] = {" 冠军", " 亚军", " 季军", "第四名", "第五名",
                                    "第六名", "第七名", "第八名", "第九名", "第十名"};
    struct Case {
        int32_t tab;
        bool places;
        bool types;
    };
    const Case cases[] = {{BET_KIND_SINGLE, true, false},
                          {BET_KIND_COMBO, true, true},
                          {BET_KIND_DRAGON_TIGER, true, false},
                          {BET_KIND_SUM, false, false},
                          {TAB_WATCH, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // The returned image log is not needed here; the call is made for the texts it leaves in
        // the Host.
        DrawLogged(c.tab);
        // Rows are 48 px apart, so the tenth caption is at 115 + 48 * 9 = 547.
        for (int i = 0; i < 10; ++i) {
            if (c.places)
                ExpectTextAt(16, 115 + 48 * i, places[i], 5);
            else
                EXPECT_TRUE(TextsAt(16, 115 + 48 * i).empty());
        }
        const std::vector<platform::DrawnText> top2 = TextsAt(920, 115);
        // The type captions have a spacing of their own, 39 px, which puts entry 11 at 115 + 429 =
        // 544. The entries 9 and 11 start at x 910, 10 px left of the entries 0 and 8.
        const std::vector<platform::DrawnText> exact4 = TextsAt(910, 115 + 39 * 11);
        // Both counts are asserted before the texts are indexed, since on the tabs without types
        // the lists are empty.
        ASSERT_EQ(top2.size(), c.types ? 1u : 0u);
        ASSERT_EQ(exact4.size(), c.types ? 1u : 0u);
        if (c.types) {
            EXPECT_EQ(top2[0].text, "冠亚军");
            EXPECT_EQ(top2[0].font, Peer::Fonts(View())[4]);
            EXPECT_EQ(exact4[0].text, " 精准前四");
            ExpectTextAt(920, 115 + 39 * 8, " 前十", 4);
            ExpectTextAt(910, 115 + 39 * 9, " 精准前二", 4);
        }
    }
}

TEST_F(CZRKGameClientViewTabs, DragonTigerCellsShowIconAndCountOfTheirBoardAndColumn)
{
    struct Case {
        const char* name;
        // A reference, so that setting state and units through the case changes the view's own
        // cell.
        BET_CELL& cell;
        ZRKHgeImage* icon;
        uint8_t state;
        uint16_t units;
        const char* text;
        int font;
    };
    // The first index is the place less one and the second the column, where 1 means small, even
    // or tiger. The even case is selected with nothing placed: the text still says 0 but in font
    // 7, so the font does not depend on the count.
    const Case cases[] = {
        {"big, place 1", Peer::BigSmallCells(View())[0][0], Peer::BigIconImage(View()), CELL_NORMAL, 0, "     0注", 6},
        {"small, place 10", Peer::BigSmallCells(View())[9][1], Peer::SmallIconImage(View()), CELL_HOVER, 3, "已投:3注", 6},
        {"even, place 6", Peer::OddEvenCells(View())[5][1], Peer::EvenIconImage(View()), CELL_SELECTED, 0, "     0注", 7},
        {"tiger, place 5", Peer::DragonTigerCells(View())[4][1], Peer::TigerIconImage(View()), CELL_SELECTED, 9,
         "已投:9注", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.cell.state = c.state;
        c.cell.unitsPlaced = c.units;
        const RecordingSurface log = DrawLogged(BET_KIND_DRAGON_TIGER);
        ExpectFrame(log, c.cell, c.state == CELL_NORMAL ? 0 : c.state == CELL_HOVER ? 1 : 2);
        ExpectTextAt(c.cell.x + 44, c.cell.y + 15, c.text, c.font);
        // The icon is looked up by position, as its image alone would not tell which cell it was
        // drawn for. If several images share that corner, the last one drawn, which lies on top,
        // decides.
        bool icon = false;
        for (const RecordingSurface::Drawn& e : log.drawn) {
            if (e.x == float(c.cell.x + 9) && e.y == float(c.cell.y + 12))
                icon = e.image == c.icon;
        }
        EXPECT_TRUE(icon);
    }
    const RecordingSurface log = DrawLogged(BET_KIND_DRAGON_TIGER);
    const std::vector<RecordingSurface::Drawn> headers = log.Of(Peer::DragonTigerColumnImage(View()));
    ASSERT_EQ(headers.size(), 3u);
    // One header per board, 290 px apart: x is 95, 385 and 675.
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(headers[b].x, float(95 + 290 * b));
        EXPECT_EQ(headers[b].y, 65.0f);
    }
    EXPECT_EQ(log.IndexOf(Peer::DragonTigerPanelImage(View())), 1);  // right after the background
    // The dragon-tiger cells come after the other two boards.
    EXPECT_LT(log.IndexOf(Peer::OddEvenCells(View())[9][1].image),
              log.IndexOf(Peer::DragonTigerCells(View())[0][0].image));
}

TEST_F(CZRKGameClientViewTabs, SumCellsShowLabelCountAndOdds)
{
    BET_CELL& odd = Peer::SumClassCells(View())[0];
    // The index is the sum less 6, so entry 21 is the cell for 27.
    BET_CELL& sum27 = Peer::ExactSumCells(View())[21];
    ASSERT_EQ(sum27.x, 504);
    sum27.state = CELL_SELECTED;
    sum27.unitsPlaced = 4;
    const RecordingSurface log = DrawLogged(BET_KIND_SUM);

    // This cell was left untouched and stands for the normal state. Its name and the label before
    // the count use font 7 even so; only the count and the odds change, from font 6 to font 7,
    // when a cell is selected, as the cell for 27 shows.
    ExpectFrame(log, odd, 0);
    ExpectTextAt(odd.x + 57, odd.y + 30, "已投:", 7);
    ExpectTextAt(odd.x + 97, odd.y + 30, "0注", 6);
    ExpectTextAt(odd.x + 57, odd.y + 10, "单", 7);
    // This longer label starts at x + 42 instead of x + 57, so the offset belongs to the label and
    // not to the board.
    ExpectTextAt(Peer::SumClassCells(View())[4].x + 42, Peer::SumClassCells(View())[4].y + 10, " 6-12", 7);
    // Odds are written without trailing zeros: 1.95, 1.5, 5 and 118, not 1.50 or 5.00.
    ExpectTextAt(odd.x + 80, odd.y + 10, "(1.95倍)", 6);
    ExpectTextAt(Peer::SumClassCells(View())[3].x + 80, Peer::SumClassCells(View())[3].y + 10, "(1.5倍)", 6);
    ExpectTextAt(Peer::SumClassCells(View())[2].x + 80, Peer::SumClassCells(View())[2].y + 10, "(5倍)", 6);

    ExpectFrame(log, sum27, 2);
    ExpectTextAt(sum27.x + 35, sum27.y + 10, "和数27", 7);
    ExpectTextAt(sum27.x + 57, sum27.y + 30, "已投:", 7);
    ExpectTextAt(sum27.x + 97, sum27.y + 30, "4注", 7);
    ExpectTextAt(sum27.x + 80, sum27.y + 10, "(118倍)", 7);

    EXPECT_EQ(log.Of(Peer::SumLowerPanelImage(View()))[0].x, 30.0f);
    EXPECT_EQ(log.Of(Peer::SumLowerPanelImage(View()))[0].y, 530.0f);
    EXPECT_EQ(log.IndexOf(Peer::SumPanelImage(View())), 1);
}

TEST_F(CZRKGameClientViewTabs, GainTableListsTheLinesOfTheType)
{
    struct Case {
        int32_t type;
        int32_t units;
        int32_t gold;
        std::vector<std::string> lines;
    };
    // Wins grow with the units: 3 units of the exact top four give 150,000,000, which is
    // 50,000,000 each. With 2 units the top nine pays 1,600,000,000, and 100,000 gold on top stays
    // below the cap, so that line is not cut. In the capped case 2,000,000,000 less 80,000 gold
    // leaves 1,999,920,000. No units still list the lines with 0, and type 3 has no lines at all.
    const Case cases[] = {
        {COMBO_TOP2, 0, 80000, {"选2中2  收益:0", "选2中1  收益:0"}},
        {COMBO_TOP9,
         2,
         100000,
         {"选9中9  收益:1600000000", "选9中8  收益:200000000", "选9中7  收益:100000000", "选9中6  收益:5000000",
          "选9中5  收益:1000000", "选9中4  收益:200000", "选9中3  收益:100000", "选9中2  收益:40000"}},
        // The full hit is capped so that gold and win stay within 2,000,000,000.
        {COMBO_TOP10, 1, 80000, {"选10中10  收益:1999920000", "选10中0  收益:20000"}},
        {COMBO_EXACT_TOP4, 3, 80000, {"选4中4  收益:150000000"}},
        {3, 1, 80000, {}},
    };
    Peer::GainPanelHover(View()) = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Peer::ComboType(View()) = c.type;
        Peer::Units(View()) = c.units;
        Peer::Gold(View()) = c.gold;
        // Drawn on the single tab although the table is about combinations: drawing goes by the
        // hover flag, and keeping that flag right is left to the mouse handling.
        const RecordingSurface log = DrawLogged(BET_KIND_SINGLE);
        const std::vector<RecordingSurface::Drawn> panel = log.Of(Peer::GainPanelImage(View()));
        // The panel is expected for type 3 too, where it stays empty.
        ASSERT_EQ(panel.size(), 1u);
        EXPECT_EQ(panel[0].x, 455.0f);
        EXPECT_EQ(panel[0].y, 459.0f);
        std::vector<std::string> lines;
        for (const platform::DrawnText& drawn : Host().Texts()) {
            if (drawn.x == 457) {
                // The size before the push is the row number, so the lines must come from top to
                // bottom: 461, 481, 501 and so on.
                EXPECT_EQ(drawn.y, 461 + 20 * static_cast<int>(lines.size()));
                EXPECT_EQ(drawn.font, Peer::Fonts(View())[4]);
                lines.push_back(drawn.text);
            }
        }
        EXPECT_EQ(lines, c.lines);
    }
    // The reverse check: on the combination tab itself, a cleared flag means no panel.
    Peer::GainPanelHover(View()) = false;
    EXPECT_TRUE(DrawLogged(BET_KIND_COMBO).Of(Peer::GainPanelImage(View())).empty());
}

}  // namespace
}  // namespace view_test
