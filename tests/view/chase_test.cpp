/*
 * Tests the view's chase list: paging, row buttons, the detail of a chosen row, the bet rebuilt
 * from it and the texts shown. Records enter through OnChaseRecord, clicks go through the Host,
 * and the messages they cause end up in the recording window. That window only stores them, so a
 * click alone turns no page and opens no detail; the test checks the message and then calls the
 * view operation itself. The last two tests skip the panel and call the row formatter directly
 * through the peer.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/ZRKHgeFont.h"
#include "tests/view/ViewTestSupport.h"

namespace view_test {
namespace {

// Where the test layouts put the chase panel's own buttons (frames of 30 x 30; row buttons 50 x 24).
constexpr int kPrevX = 470, kPrevY = 500;
constexpr int kNextX = 640, kNextY = 500;
constexpr int kCloseX = 820, kCloseY = 190;
constexpr int kDetailCloseX = 800, kDetailCloseY = 310;
constexpr int kAddX = 600, kAddY = 380;
// Row n starts at 220 + 26 * (n - 1), so row 3 is at y = 272 and is clicked at (700, 277). Buttons
// 24 high at a step of 26 leave a gap of two pixels, so a click 5 pixels inside one cannot touch
// the next.
constexpr int kRowX = 695, kRowY = 220, kRowStep = 26;

// Place and car are the same in each record, so tests tell records apart by period and units. The
// detail text "单注 第1名7号车" expected further down depends on these two values.
CMD_GF_ZLVR_UserBetRecord_C SingleRecord(int32_t period, int32_t units)
{
    CMD_GF_ZLVR_UserBetRecord_C record{};
    record.kind = BET_KIND_SINGLE;
    record.place = 1;
    record.car = 7;
    record.period = period;
    record.units = units;
    return record;
}

class ChaseList : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        Load();
    }

    // Records of periods 1001, 1002, ... with units 1, 2, ...
    void Receive(int count)
    {
        // Record i has period 1000 + i and i units, so a wrong row shows at once in either number.
        // The units are above zero, which matters because the panel opens only with a positive
        // total. A second call starts again at period 1001.
        for (int i = 1; i <= count; ++i) {
            const CMD_GF_ZLVR_UserBetRecord_C record = SingleRecord(1000 + i, i);
            View().OnChaseRecord(&record);
        }
    }

    // A click at (x, y) while the panel and its detail are drawn as the frame draws them.
    void ClickPanel(int x, int y)
    {
        RecordingSurface graphics;
        // Clearing first makes Sent report this click alone. The panel is then drawn once with the
        // button down and once after the release, because its buttons take their input while being
        // drawn.
        mWindow.messages.clear();
        Host().InjectMouseDown(x, y);
        Host().RunFrame();
        DrawPanel(&graphics);
        Host().InjectMouseUp(x, y);
        Host().RunFrame();
        DrawPanel(&graphics);
    }

    void DrawPanel(gcn::Graphics* graphics)
    {
        // Each flag is read anew at each draw and independently of the other, since hiding the
        // panel can leave the detail's flag set. The list is drawn before the detail, which lies
        // over it. With both flags clear nothing is drawn, so a click meets no panel button.
        if (Peer::ChasePanelOpen(View()))
            Peer::DrawChaseList(View(), graphics);
        if (Peer::ChaseDetailOpen(View()))
            Peer::DrawChaseDetail(View(), graphics);
    }

    // The messages the last click sent, handled as the dialog handles the panel's.
    std::vector<UINT> Sent()
    {
        // Keeps the message codes only; wParam and lParam are not checked by these tests.
        std::vector<UINT> sent;
        for (const Message& m : mWindow.messages)
            sent.push_back(m.message);
        return sent;
    }

    // Rows whose button takes a click, 1-based.
    std::vector<int> ClickableRows()
    {
        // Tries each row position in turn. A row counts only if its click sends exactly one
        // message with its own number: row 3 has to give WM_CHASE_LOOK + 2. Silence, a second
        // message or the code of another row leaves it out. The clicks replace the recorded
        // messages, so an earlier Sent has to be read before this is called.
        std::vector<int> rows;
        for (int row = 1; row <= kChaseLookRows; ++row) {
            ClickPanel(kRowX + 5, kRowY + kRowStep * (row - 1) + 5);
            if (Sent() == std::vector<UINT>{WM_CHASE_LOOK + row - 1})
                rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(ChaseList, RowButtonsFollowThePageShown)
{
    struct Case {
        int records;
        int page;  // reached with the next-page operation
        std::vector<int> rows;
    };
    // A page holds ten rows. Ten records test the boundary where the last page is full and a plain
    // remainder, 10 % 10 = 0, would show no rows; twelve leave two rows for page 2.
    const Case cases[] = {
        {3, 1, {1, 2, 3}},
        {10, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},  // a full last page
        {12, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {12, 2, {1, 2}},
    };
    // All cases share one view, so each has to empty the list of the one before. Sending open
    // before closed gives a fresh closing of the period each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.records) + " records, page " + std::to_string(c.page));
        const CMD_GF_ZLVR_PeriodState_C open{PERIOD_STATE_OPEN, 20, 50};
        const CMD_GF_ZLVR_PeriodState_C closed{PERIOD_STATE_CLOSED, 20, 30};
        View().OnPeriodState(&open);
        View().OnPeriodState(&closed);  // empties the list
        Receive(c.records);
        // Counts from page 1, so page 2 takes a single call. The case that leaves page 1 is the
        // last one, so no later case starts on another page.
        for (int page = 1; page < c.page; ++page)
            View().ChaseNextPage();
        EXPECT_EQ(Peer::ChasePage(View()), c.page);
        EXPECT_TRUE(Peer::ChasePanelOpen(View()));
        EXPECT_EQ(ClickableRows(), c.rows);
    }
}

TEST_F(ChaseList, PagingStopsAtTheFirstAndTheLastPage)
{
    Receive(12);
    // The button sends its message on the first page too; it is the operation called next that
    // refuses to go below page 1.
    ClickPanel(kPrevX + 5, kPrevY + 5);
    EXPECT_EQ(Sent(), std::vector<UINT>{WM_CHASE_PAGE_PREV});
    View().ChasePrevPage();
    EXPECT_EQ(Peer::ChasePage(View()), 1);
    ClickPanel(kNextX + 5, kNextY + 5);
    EXPECT_EQ(Sent(), std::vector<UINT>{WM_CHASE_PAGE_NEXT});
    View().ChaseNextPage();
    EXPECT_EQ(Peer::ChasePage(View()), 2);
    // Twelve records fill two pages, so this second step has nowhere to go and the page stays 2.
    View().ChaseNextPage();
    EXPECT_EQ(Peer::ChasePage(View()), 2);
    EXPECT_EQ(ClickableRows(), (std::vector<int>{1, 2}));
    View().ChasePrevPage();
    EXPECT_EQ(ClickableRows().size(), 10u);
}

TEST_F(ChaseList, ChosenRowOfTheSecondPageIsRebuiltForTheOpenPeriod)
{
    Receive(12);
    CMD_GF_ZLVR_UserBetRecord_C combo{};
    // The fill makes stray copying visible: a byte taken from a field that should be left out
    // would be 0x5A in the rebuilt bet, where the comparison expects zero. The bet's own fields
    // therefore have to be set one by one afterwards, including those that are zero.
    std::memset(&combo, 0x5A, sizeof combo);  // header, pads and the batch mark are not copied
    combo.kind = BET_KIND_COMBO;
    combo.place = 0;
    combo.car = 0;
    combo.comboType = COMBO_TOP3;
    const uint8_t cars[10] = {4, 7, 1, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(combo.comboCars, cars, sizeof cars);
    combo.dtKind = 0;
    combo.big = 0;
    combo.even = 0;
    combo.dragon = 0;
    combo.sumKind = 0;
    combo.odd = 0;
    combo.sumRange = 0;
    combo.sumValue = 0;
    combo.period = 1013;
    combo.units = 25;
    combo.tag = 77;
    View().OnChaseRecord(&combo);  // the 13th record: row 3 of page 2

    View().ChaseNextPage();
    ClickPanel(kRowX + 5, kRowY + 2 * kRowStep + 5);
    ASSERT_EQ(Sent(), std::vector<UINT>{WM_CHASE_LOOK + 2});
    // Rows are numbered from 1 here but from 0 in the message, so WM_CHASE_LOOK + 2 belongs to row
    // 3. On page 2 that is record 10 + 3 = 13.
    View().OnChaseRowSelected(3);
    EXPECT_TRUE(Peer::ChaseDetailOpen(View()));
    const CHASE_ROW_TEXT& row = Peer::ChaseDetailRow(View());
    EXPECT_STREQ(row.periodText, "1013");
    EXPECT_STREQ(row.unitsText, "25注");
    EXPECT_STREQ(row.betText, "组合 前三 4 7 1");

    // Only four members are set; the rest stays zero. The memcmp below covers the whole structure,
    // so period 1013 and tag 77 of the record must not turn up anywhere in the bet.
    BET_WRITE expected{};
    expected.kind = BET_KIND_COMBO;
    expected.comboType = COMBO_TOP3;
    std::memcpy(expected.comboCars, cars, sizeof cars);
    expected.units = 25;
    const BET_WRITE& bet = View().TakeChaseBet();
    EXPECT_EQ(std::memcmp(&bet, &expected, sizeof bet), 0);
    // Taking the bet closes the detail but leaves the list open, so the player is back at the page
    // shown before.
    EXPECT_FALSE(Peer::ChaseDetailOpen(View()));
    EXPECT_TRUE(Peer::ChasePanelOpen(View()));
}

TEST_F(ChaseList, DetailCoversTheRowButtonsButNotThePageButtons)
{
    Receive(12);
    View().OnChaseRowSelected(1);
    // Row 2 has a record and would answer if the detail were not open.
    ClickPanel(kRowX + 5, kRowY + kRowStep + 5);
    EXPECT_TRUE(Sent().empty());
    ClickPanel(kNextX + 5, kNextY + 5);
    EXPECT_EQ(Sent(), std::vector<UINT>{WM_CHASE_PAGE_NEXT});
    ClickPanel(kAddX + 5, kAddY + 5);
    EXPECT_EQ(Sent(), std::vector<UINT>{WM_CHASE_ADD});
    ClickPanel(kDetailCloseX + 5, kDetailCloseY + 5);
    EXPECT_EQ(Sent(), std::vector<UINT>{WM_CHASE_DETAIL_CLOSE});
    // Minus one is the value that closes the detail, unlike other rows outside the page, which
    // change nothing.
    View().OnChaseRowSelected(-1);
    EXPECT_FALSE(Peer::ChaseDetailOpen(View()));

    // The bet-placed popup covers them too.
    View().ShowBetPlacedPopup(true);
    // The detail was closed above, so the silence here comes from the popup alone. The same click
    // answers again once the popup is gone.
    ClickPanel(kRowX + 5, kRowY + 5);
    EXPECT_TRUE(Sent().empty());
    View().ClosePopups();
    ClickPanel(kRowX + 5, kRowY + 5);
    EXPECT_EQ(Sent(), std::vector<UINT>{WM_CHASE_LOOK});
}

TEST_F(ChaseList, RowOutsideThePageTakesNoOtherRecord)
{
    Receive(12);
    View().OnChaseRowSelected(2);
    const BET_WRITE chosen = Peer::ChaseBet(View());
    EXPECT_EQ(chosen.units, 2);
    // Just below the first row, just above the last, and a negative other than -1, which has its
    // own meaning. The earlier choice, record 2, has to survive each of them in both the bet and
    // the text.
    for (int row : {0, 11, -5}) {
        SCOPED_TRACE(row);
        View().OnChaseRowSelected(row);
        EXPECT_EQ(Peer::ChaseBet(View()).units, 2);
        EXPECT_STREQ(Peer::ChaseDetailRow(View()).periodText, "1002");
    }
    // Turning the page keeps the choice as well. Row 3 would be record 13 of 12, so a check
    // against the ten rows of a page is not enough; the number of records counts too.
    View().ChaseNextPage();
    View().OnChaseRowSelected(3);  // page 2 holds two records
    EXPECT_EQ(Peer::ChaseBet(View()).units, 2);
}

TEST_F(ChaseList, ClosedPanelOpensAgainOnlyWithAPositiveTotal)
{
    Receive(2);
    ClickPanel(kCloseX + 5, kCloseY + 5);
    EXPECT_EQ(Sent(), std::vector<UINT>{WM_CHASE_CLOSE});
    View().CloseChasePanel();
    EXPECT_FALSE(Peer::ChasePanelOpen(View()));
    // Its buttons are hidden with it.
    ClickPanel(kCloseX + 5, kCloseY + 5);
    EXPECT_TRUE(Sent().empty());

    // The OK button of a popup restarts the total: a record without units adds a row only.
    View().ClosePopups();
    // With the total at zero, a record of 0 units raises the count from 2 to 3 but not the total,
    // so the panel stays shut. The next record brings the total to 1 and opens it.
    EXPECT_EQ(Peer::ChaseTotal(View()), 0);
    const CMD_GF_ZLVR_UserBetRecord_C empty = SingleRecord(1003, 0);
    View().OnChaseRecord(&empty);
    EXPECT_EQ(Peer::ChaseCount(View()), 3);
    EXPECT_FALSE(Peer::ChasePanelOpen(View()));
    const CMD_GF_ZLVR_UserBetRecord_C staked = SingleRecord(1004, 1);
    View().OnChaseRecord(&staked);
    EXPECT_TRUE(Peer::ChasePanelOpen(View()));
    // All four rows answer, so closing the panel kept the two records received before it.
    EXPECT_EQ(ClickableRows(), (std::vector<int>{1, 2, 3, 4}));

    // Hiding keeps the detail's flag; closing clears it.
    View().OnChaseRowSelected(1);
    View().HideChasePanel();
    EXPECT_FALSE(Peer::ChasePanelOpen(View()));
    EXPECT_TRUE(Peer::ChaseDetailOpen(View()));
}

TEST_F(ChaseList, ListShowsPeriodAndUnitsOfThePageShownAndTheDetailTheChosenBet)
{
    // Compares number, order, text, position and font. The nullptr that opens each expected entry
    // is only a filler for the font, which is compared with font 7 instead.
    auto expectTexts = [this](std::vector<platform::DrawnText> want) {
        const std::vector<platform::DrawnText>& drawn = Host().Texts();
        ASSERT_EQ(drawn.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(want[i].text);
            EXPECT_EQ(drawn[i].text, want[i].text);
            EXPECT_EQ(drawn[i].x, want[i].x);
            EXPECT_EQ(drawn[i].y, want[i].y);
            EXPECT_EQ(drawn[i].font, Peer::Fonts(View())[7]);
        }
    };
    RecordingSurface graphics;
    // An open panel without records draws no texts.
    Peer::ChasePanelOpen(View()) = true;
    // The Host collects the texts, not the surface, so it is cleared before each draw to leave
    // only what that draw adds.
    Host().ClearRecordings();
    Peer::DrawChaseList(View(), &graphics);
    EXPECT_TRUE(Host().Texts().empty());

    Receive(12);
    View().ChaseNextPage();
    Host().ClearRecordings();
    Peer::DrawChaseList(View(), &graphics);
    ZRKHgeFont* font = Peer::Fonts(View())[7];
    // The first entry is the heading and the second the page number, centred on x = 593 by
    // subtracting half its width. Page 2 starts with record 11, and its rows are 26 apart like the
    // row buttons: 223, then 249.
    expectTexts({{nullptr, "期号              注数", 440, 200},
                 {nullptr, "2", 593 - font->getWidth("2") / 2, 514},
                 {nullptr, "1011", 430, 223},
                 {nullptr, "11注", 574, 223},
                 {nullptr, "1012", 430, 249},
                 {nullptr, "12注", 574, 249}});

    View().OnChaseRowSelected(2);
    Host().ClearRecordings();
    Peer::DrawChaseDetail(View(), &graphics);
    expectTexts({{nullptr, "期号            投注内容                       注数", 420, 320},
                 {nullptr, "1012", 410, 343},
                 {nullptr, "单注 第1名7号车", 500, 343},
                 {nullptr, "12注", 750, 343}});
}

TEST_F(ChaseList, BetTextsFollowTheKindOfBet)
{
    // Each fill starts from a zeroed record, so what a case leaves out is part of the test:
    // "tiger" is dragon = 0, and "sum 21-27" is sumRange = 0. A plain function pointer is enough
    // as long as the lambdas capture nothing.
    struct Case {
        const char* name;
        void (*fill)(CMD_GF_ZLVR_UserBetRecord_C&);
        const char* text;
    };
    // Kinds and types without a text give an empty string, but an unknown sum range falls back to
    // 6-12. In "top two" a third car is set that must not appear, since the type decides how many
    // cars are printed.
    const Case cases[] = {
        {"single", [](CMD_GF_ZLVR_UserBetRecord_C& r) { r.kind = BET_KIND_SINGLE, r.place = 2, r.car = 10; },
         "单注 第2名10号车"},
        {"top two", [](CMD_GF_ZLVR_UserBetRecord_C& r) { r.kind = BET_KIND_COMBO, r.comboType = COMBO_TOP2,
                                                         r.comboCars[0] = 3, r.comboCars[1] = 9, r.comboCars[2] = 5; },
         "组合 冠亚军 3 9"},
        {"exact top four", [](CMD_GF_ZLVR_UserBetRecord_C& r) {
             r.kind = BET_KIND_COMBO, r.comboType = COMBO_EXACT_TOP4;
             for (int i = 0; i < 4; ++i)
                 r.comboCars[i] = static_cast<uint8_t>(i + 1);
         },
         "组合 精准前四 1 2 3 4"},
        {"bytes read as signed", [](CMD_GF_ZLVR_UserBetRecord_C& r) {
             // The byte 0x80 read as signed is -128, the widest value a car can print. Ten of them
             // with their spaces take 50 characters, the longest bet text in this table.
             r.kind = BET_KIND_COMBO, r.comboType = COMBO_TOP10;
             std::memset(r.comboCars, 0x80, sizeof r.comboCars);
         },
         "组合 前十 -128 -128 -128 -128 -128 -128 -128 -128 -128 -128"},
        {"unknown combination", [](CMD_GF_ZLVR_UserBetRecord_C& r) { r.kind = BET_KIND_COMBO, r.comboType = 3; }, ""},
        {"big", [](CMD_GF_ZLVR_UserBetRecord_C& r) { r.kind = BET_KIND_DRAGON_TIGER, r.place = 5, r.big = 1; },
         "龙虎 第5名 大"},
        {"small", [](CMD_GF_ZLVR_UserBetRecord_C& r) { r.kind = BET_KIND_DRAGON_TIGER, r.place = 5, r.big = 2; },
         "龙虎 第5名 小"},
        {"odd", [](CMD_GF_ZLVR_UserBetRecord_C& r) { r.kind = BET_KIND_DRAGON_TIGER, r.dtKind = DT_ODD_EVEN,
                                                     r.place = 3, r.even = 0; },
         "龙虎 第3名 单"},
        {"even", [](CMD_GF_ZLVR_UserBetRecord_C& r) { r.kind = BET_KIND_DRAGON_TIGER, r.dtKind = DT_ODD_EVEN,
                                                      r.place = 3, r.even = 1; },
         "龙虎 第3名 双"},
        {"dragon", [](CMD_GF_ZLVR_UserBetRecord_C& r) { r.kind = BET_KIND_DRAGON_TIGER, r.dtKind = DT_DRAGON_TIGER,
                                                        r.place = 1, r.dragon = 1; },
         "龙虎 第1名 龙"},
        {"tiger", [](CMD_GF_ZLVR_UserBetRecord_C& r) { r.kind = BET_KIND_DRAGON_TIGER, r.dtKind = DT_DRAGON_TIGER,
                                                       r.place = 1; },
         "龙虎 第1名 虎"},
        {"unknown dragon-tiger", [](CMD_GF_ZLVR_UserBetRecord_C& r) { r.kind = BET_KIND_DRAGON_TIGER, r.dtKind = 3; },
         ""},
        {"sum odd", [](CMD_GF_ZLVR_UserBetRecord_C& r) { r.kind = BET_KIND_SUM, r.sumKind = SUM_ODD_EVEN, r.odd = 1; },
         "和值 单"},
        {"sum even", [](CMD_GF_ZLVR_UserBetRecord_C& r) { r.kind = BET_KIND_SUM, r.sumKind = SUM_ODD_EVEN; },
         "和值 双"},
        {"sum 21-27", [](CMD_GF_ZLVR_UserBetRecord_C& r) { r.kind = BET_KIND_SUM, r.sumKind = SUM_RANGE; },
         "和值 21-27"},
        {"sum 13-20", [](CMD_GF_ZLVR_UserBetRecord_C& r) { r.kind = BET_KIND_SUM, r.sumKind = SUM_RANGE,
                                                           r.sumRange = 1; },
         "和值 13-20"},
        {"sum 6-12", [](CMD_GF_ZLVR_UserBetRecord_C& r) { r.kind = BET_KIND_SUM, r.sumKind = SUM_RANGE,
                                                          r.sumRange = 2; },
         "和值 6-12"},
        {"any other range", [](CMD_GF_ZLVR_UserBetRecord_C& r) { r.kind = BET_KIND_SUM, r.sumKind = SUM_RANGE,
                                                                 r.sumRange = 9; },
         "和值 6-12"},
        {"exact sum", [](CMD_GF_ZLVR_UserBetRecord_C& r) { r.kind = BET_KIND_SUM, r.sumKind = SUM_EXACT,
                                                           r.sumValue = 27; },
         "精准和值27"},
        {"unknown sum", [](CMD_GF_ZLVR_UserBetRecord_C& r) { r.kind = BET_KIND_SUM, r.sumKind = 7; }, ""},
        {"unknown kind", [](CMD_GF_ZLVR_UserBetRecord_C& r) { r.kind = 3, r.place = 1, r.car = 1; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMD_GF_ZLVR_UserBetRecord_C record{};
        c.fill(record);
        CHASE_ROW_TEXT row;
        // Fills the row with non-zero bytes, so that the final check means something: the last
        // byte of betText is zero only if the formatter wrote it, even when the text is short.
        std::memset(&row, 0x5A, sizeof row);
        Peer::FormatBetRecordRow(View(), &row, record);
        EXPECT_EQ(std::string(ReadTextField(row.betText)), c.text);
        EXPECT_EQ(row.betText[sizeof row.betText - 1], '\0');
    }
}

TEST_F(ChaseList, PeriodAndUnitsTextsFitTheirFields)
{
    CMD_GF_ZLVR_UserBetRecord_C record{};
    // The smallest 32-bit value has the longest decimal form, 11 characters with its sign, so it
    // shows that both fields have room for the digits, the unit sign and the closing zero. The
    // kind stays 0, which gives an empty bet text.
    record.period = INT32_MIN;
    record.units = INT32_MIN;
    CHASE_ROW_TEXT row;
    Peer::FormatBetRecordRow(View(), &row, record);
    EXPECT_STREQ(row.periodText, "-2147483648");
    EXPECT_STREQ(row.unitsText, "-2147483648注");
    EXPECT_STREQ(row.betText, "");
}

}  // namespace
}  // namespace view_test
