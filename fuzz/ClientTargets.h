// The buttons and cells that server_messages' press operation clicks, by index: the target and
// make_corpus (which writes seeds that press them) share this order.
#pragma once

namespace client_targets {

constexpr int kTabs = 0;  // single, combination, dragon-tiger, sum, watch
constexpr int kBetRecords = 5;
constexpr int kPastDraws = 6;
constexpr int kConfirm = 7;
constexpr int kChase = 8;
constexpr int kRules = 9;
constexpr int kPageBack = 10;
constexpr int kPageOn = 11;
constexpr int kPopupOk = 12;
constexpr int kChaseTotalOk = 13;
constexpr int kChaseTotalCancel = 14;
constexpr int kRulesUp = 15;
constexpr int kRulesDown = 16;
constexpr int kRulesClose = 17;
constexpr int kClaimRows = 18;      // 11 rows
constexpr int kComboTypeButtons = 29;     // 12 types, top two first
constexpr int kChaseRows = 41;      // 10 rows
constexpr int kChasePanel = 51;     // page back, page on, close, detail close, add
constexpr int kCarCells = 56;       // + 10 x (place - 1) + (car - 1)
constexpr int kDragonTigerCells = 156;  // big/small, odd/even (10 rows of 2), dragon/tiger (5 of 2)
constexpr int kSumClassCells = 206;     // odd, even, 21-27, 13-20, 6-12
constexpr int kExactSumCells = 211;     // sums 6..27
constexpr int kCount = 233;

// One point a few pixels inside a button or cell.
struct Point {
    int x, y;
};

// Every target but the chase panel's buttons, which the pack's layout files place: those five
// come in as given (posX and posY of their records, tags 2, 3, 4, 6 and 7).
template <class Add>
void ForEachTarget(const Point (&chasePanel)[5], Add add)
{
    for (int k = 0; k < 5; ++k)
        add(Point{178 + 120 * k + 10, 20});
    const Point buttons[] = {
        {1010, 23}, {1142, 23}, {795, 625}, {954, 625}, {1132, 625}, {1020, 564}, {1166, 564},
        {554, 348}, {467, 348}, {629, 348}, {927, 115}, {927, 592}, {884, 70},
    };
    for (const Point& p : buttons)
        add(p);
    for (int row = 0; row < 11; ++row)
        add(Point{1205, 119 + 40 * row});
    for (int i = 0; i < 12; ++i)
        add(Point{915, 110 + 39 * i});
    for (int row = 0; row < 10; ++row)
        add(Point{700, 225 + 26 * row});
    for (const Point& p : chasePanel)
        add(Point{p.x + 5, p.y + 5});
    for (int place = 0; place < 10; ++place)
        for (int car = 0; car < 10; ++car)
            add(Point{62 + 84 * car + 10, 100 + 48 * place + 10});
    const int boardX[] = {78, 368, 658};
    for (int b = 0; b < 3; ++b)
        for (int row = 0; row < (b == 2 ? 5 : 10); ++row)
            for (int column = 0; column < 2; ++column)
                add(Point{boardX[b] + 123 * column + 10, 103 + 48 * row + 10});
    for (int y : {85, 149, 285, 349, 413})
        add(Point{40 + 10, y + 10});
    // The cell of sum 27 stands in the middle of the last row.
    for (int i = 0; i < 22; ++i)
        add(Point{(i == 21 ? 504 : 300 + 204 * (i % 3)) + 10, 85 + 62 * (i / 3) + 10});
}

}  // namespace client_targets
