/*
 * Checks the counter view: signed additions, reset, wrap-around and the flag, and that hooks,
 * commands and drawing leave the count alone.
 */
#include "shell/CGameCountView.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(CGameCountViewTest, CountsResetsAndKeepsItsFlag)
{
    CGameCountView view;
    EXPECT_EQ(view.GetCount(), 0);
    EXPECT_FALSE(view.GetFlag());
    view.AddCount(5);
    view.AddCount(-2);
    EXPECT_EQ(view.GetCount(), 3);
    view.ResetCount();
    EXPECT_EQ(view.GetCount(), 0);
    view.AddCount(INT_MAX);
    view.AddCount(1);
    EXPECT_EQ(view.GetCount(), INT_MIN) << "wraps instead of overflowing";
    view.SetFlag(true);
    EXPECT_TRUE(view.GetFlag());
    // None of these four calls may move the count, still INT_MIN from the wrap above.
    view.CountViewHook1(7);
    view.CountViewHook2(8);
    view.OnCommand(3);
    view.draw(nullptr);
    EXPECT_EQ(view.GetCount(), INT_MIN);
    EXPECT_EQ(CountViewHook(), 0);
}

}  // namespace
