/*
 * Checks how the global scale changes hit tests and absolute positions. The factors and the on
 * flag are process-wide variables that every widget and rectangle reads, so one call to
 * setGlobalScale affects objects made before and after it. Hit tests compare a point with scaled
 * edges, and absolute positions are built up from parent to child with each offset scaled. Because
 * the state outlives a test, the fixture saves it, resets it and restores it.
 */
#include <guichan/rectangle.hpp>
#include <guichan/widget.hpp>
#include <guichan/widgets/container.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// The smallest widget that can be created, since gcn::Widget leaves draw to its subclasses.
class Plain : public gcn::Widget {
public:
    void draw(gcn::Graphics*) override {}
};

// The scale globals are sticky for the process: every test starts from the start-up values
// and puts back what it found.
class Scale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saving must come before the reset, or TearDown would put back the start-up values
        // instead of those it found.
        mSaved = {gScaleX, gScaleY, gScaleEnabled};
        ResetScale();
    }

    void TearDown() override
    {
        gScaleX = mSaved.x;
        gScaleY = mSaved.y;
        gScaleEnabled = mSaved.enabled;
    }

    static void ResetScale()
    {
        // The variables are written directly because setGlobalScale(1, 1) does not switch
        // gScaleEnabled off again.
        gScaleX = 1.0f;
        gScaleY = 1.0f;
        gScaleEnabled = false;
    }

    // Goes through setGlobalScale so that the code under test decides on gScaleEnabled. The widget
    // can be thrown away at once because the scale is not stored in it.
    static void SetScale(float sx, float sy)
    {
        Plain widget;
        widget.setGlobalScale(sx, sy);
    }

private:
    struct {
        float x;
        float y;
        bool enabled;
    } mSaved{};
};

// Does not use the Scale fixture, whose SetUp would write the very values that are expected here.
TEST(ScaleAtStartUp, GlobalsStartUnscaled)
{
    EXPECT_EQ(gScaleX, 1.0f);
    EXPECT_EQ(gScaleY, 1.0f);
    EXPECT_FALSE(gScaleEnabled);
}

TEST_F(Scale, ScaledHitTestComparesScaledEdgesInFloatingPoint)
{
    struct Case {
        float scale;
        gcn::Rectangle rect;
        int x;
        int y;
        bool hit;
    };
    // The right and bottom edges are exclusive. At scale 2 the rectangle runs from 20 to 60, so 59
    // hits and 60 misses; at 1.5 it runs from 15 to 45, so 44 hits and 45 misses.
    const gcn::Rectangle r(10, 10, 20, 20);
    const Case cases[] = {
        {2.0f, r, 20, 20, true},
        {2.0f, r, 59, 59, true},
        {2.0f, r, 60, 60, false},
        {2.0f, r, 19, 20, false},
        {2.0f, r, 20, 19, false},
        {1.5f, r, 15, 15, true},
        {1.5f, r, 44, 44, true},
        {1.5f, r, 14, 20, false},
        {1.5f, r, 20, 14, false},
        {1.5f, r, 45, 20, false},
        {1.5f, r, 20, 45, false},
        // Edges 1.25 and 2.5: rounding either edge to an integer would change these.
        {1.25f, gcn::Rectangle(1, 1, 1, 1), 2, 2, true},
        {1.25f, gcn::Rectangle(1, 1, 1, 1), 1, 2, false},
        {1.25f, gcn::Rectangle(1, 1, 1, 1), 3, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + " point " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        SetScale(c.scale, c.scale);
        EXPECT_EQ(c.rect.isPointInRect(c.x, c.y), c.hit);
    }
}

TEST_F(Scale, UnscaledHitTestIsGuichans)
{
    const gcn::Rectangle r(10, 10, 20, 20);
    EXPECT_TRUE(r.isPointInRect(10, 10));
    EXPECT_TRUE(r.isPointInRect(29, 29));
    EXPECT_FALSE(r.isPointInRect(30, 29));
    EXPECT_FALSE(r.isPointInRect(9, 10));
}

TEST_F(Scale, OnlyAnXScaleOtherThanOneSwitchesScalingOn)
{
    SetScale(1.0f, 2.0f);
    EXPECT_FALSE(gScaleEnabled);
    EXPECT_EQ(gScaleY, 2.0f);
    const gcn::Rectangle r(10, 10, 20, 20);
    EXPECT_TRUE(r.isPointInRect(10, 29)) << "nothing is scaled";
    // With the Y factor of 2 applied, the rectangle would span 20 to 60 and contain y = 30. The
    // miss shows that the stored factor is not used while the flag is off.
    EXPECT_FALSE(r.isPointInRect(10, 30));

    Plain widget;
    widget.setPosition(3, 7);
    int x = 0;
    int y = 0;
    widget.getAbsolutePosition(x, y);
    // For the same reason y stays 7 and does not become 14.
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(3, 7));
}

TEST_F(Scale, ScalingStaysOnOnceSwitchedOn)
{
    SetScale(2.0f, 2.0f);
    SetScale(1.0f, 1.0f);
    // The flag stays set although both factors are back at 1, so the hit tests below still take
    // the scaled path.
    EXPECT_TRUE(gScaleEnabled);
    EXPECT_EQ(gScaleX, 1.0f);

    // Scale 1.0 with float comparisons gives guichan's results.
    const gcn::Rectangle r(10, 10, 20, 20);
    EXPECT_TRUE(r.isPointInRect(10, 10));
    EXPECT_TRUE(r.isPointInRect(29, 29));
    EXPECT_FALSE(r.isPointInRect(30, 29));
}

TEST_F(Scale, AbsolutePositionWithoutParentIsTruncatedTowardZero)
{
    struct Case {
        int x;
        int y;
        int expectedX;
        int expectedY;
    };
    // At 1.5, 3 gives 4.5 and then 4, while -3 gives -4.5 and then -4, where rounding down would
    // give -5. Likewise 67 gives 100.5 and then 100, and -33 gives -49.5 and then -49.
    const Case cases[] = {{3, 3, 4, 4}, {-3, -3, -4, -4}, {0, 1, 0, 1}, {67, -33, 100, -49}};
    SetScale(1.5f, 1.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Plain widget;
        widget.setPosition(c.x, c.y);
        int x = 0;
        int y = 0;
        widget.getAbsolutePosition(x, y);
        EXPECT_EQ(x, c.expectedX);
        EXPECT_EQ(y, c.expectedY);
    }
}

// A parent whose absolute position and children area are given outright.
class PlacedParent : public gcn::Container {
public:
    // Fixed values take the parent's own scaling out of the sum, leaving only what the child adds.
    void getAbsolutePosition(int& x, int& y) const override
    {
        x = 100;
        y = 50;
    }
    gcn::Rectangle getChildrenArea() override { return gcn::Rectangle(2, 18, 200, 200); }
};

TEST_F(Scale, AbsolutePositionAddsScaledOffsetAndUnscaledChildrenArea)
{
    struct Case {
        float scale;
        int expectedX;
        int expectedY;
    };
    // The position is the parent's place plus the scaled offset plus the unscaled area origin. At
    // 1.5 that is 100 + 15 + 2 = 117 and 50 + 15 + 18 = 83.
    const Case cases[] = {{1.0f, 112, 78}, {1.5f, 117, 83}, {2.0f, 122, 88}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        // Clears the flag left on by an earlier case, so that scale 1.0 is checked with scaling
        // off.
        ResetScale();
        if (c.scale != 1.0f)
            SetScale(c.scale, c.scale);
        PlacedParent parent;
        Plain child;
        parent.add(&child, 10, 10);
        int x = 0;
        int y = 0;
        child.getAbsolutePosition(x, y);
        EXPECT_EQ(x, c.expectedX);
        EXPECT_EQ(y, c.expectedY);
        parent.remove(&child);
    }
}

TEST_F(Scale, AbsolutePositionThroughAChainScalesEachLevelOnce)
{
    SetScale(1.5f, 1.5f);
    gcn::Container root;
    root.setPosition(4, 6);
    gcn::Container middle;
    root.add(&middle, 10, 10);
    Plain leaf;
    middle.add(&leaf, 3, 1);

    int x = 0;
    int y = 0;
    leaf.getAbsolutePosition(x, y);
    // root (6, 9); middle trunc(6 + 15) = 21, trunc(9 + 15) = 24; leaf trunc(21 + 4.5) = 25,
    // trunc(24 + 1.5) = 25.
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(25, 25));

    // The leaf and the middle container are destroyed before the containers holding them, so each
    // is taken out first, innermost first.
    middle.remove(&leaf);
    root.remove(&middle);
}

TEST_F(Scale, ContainerHitTestUsesTheScaledRectangles)
{
    SetScale(2.0f, 2.0f);
    gcn::Container container;
    container.setDimension(gcn::Rectangle(0, 0, 100, 100));
    Plain child;
    container.add(&child, 10, 10);
    child.setSize(20, 20);
    Plain far;
    container.add(&far, 60, 60);
    far.setSize(20, 20);

    // At scale 2 the first child covers 20 to 59 and the far one 120 to 159, so (60, 60) falls in
    // the gap. The container's 100 by 100 area reaches to 199, which is why (150, 150) can still
    // find the far child.
    EXPECT_EQ(container.getWidgetAt(20, 20), &child);
    EXPECT_EQ(container.getWidgetAt(59, 59), &child);
    EXPECT_EQ(container.getWidgetAt(60, 60), nullptr);
    EXPECT_EQ(container.getWidgetAt(19, 20), nullptr);
    EXPECT_EQ(container.getWidgetAt(150, 150), &far) << "the children area is scaled too";
    EXPECT_EQ(container.getWidgetAt(200, 150), nullptr);
    container.clear();
}

}  // namespace
