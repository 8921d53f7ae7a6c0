/*
 * Checks the fields and the virtual methods that guichan's widget has for position offsets,
 * layers, hit testing, clipping and scale. A stored offset takes effect only when a position
 * setter runs, and those setters also mark the position as set. Size and dimension setters do
 * neither. The virtual methods are called through base references, with counting overrides showing
 * which version ran.
 */
#include <guichan/basiccontainer.hpp>
#include <guichan/exception.hpp>
#include <guichan/graphics.hpp>
#include <guichan/widget.hpp>

#include <gtest/gtest.h>

#include <array>

namespace {

// An array lets one EXPECT_EQ compare and print all four values together.
std::array<int, 4> Dim(const gcn::Rectangle& r)
{
    return {r.x, r.y, r.width, r.height};
}

class Plain : public gcn::Widget {
public:
    void draw(gcn::Graphics*) override {}
};

TEST(Widget, NewWidgetHasTheAddedFieldsAtTheirDefaults)
{
    Plain widget;
    EXPECT_FALSE(widget.isPositionSet());
    EXPECT_TRUE(widget.isHitTestEnabled());
    EXPECT_EQ(widget.getLayer(), 0);
    EXPECT_TRUE(widget.isClipEnabled());

    // The exact values 7 and 9 show that a new widget's offset is zero on both axes.
    widget.setPosition(7, 9);
    EXPECT_EQ(widget.getX(), 7);
    EXPECT_EQ(widget.getY(), 9);
}

TEST(Widget, OffsetIsAddedOnEveryMove)
{
    Plain widget;
    widget.setPositionOffset(5, 0);
    EXPECT_EQ(widget.getX(), 0) << "storing the offset does not move the widget";
    EXPECT_FALSE(widget.isPositionSet());

    widget.setX(10);
    EXPECT_EQ(widget.getX(), 15);
    EXPECT_TRUE(widget.isPositionSet());

    // getX already includes the offset, so writing its result back adds the offset again: 10 + 5 =
    // 15, then 15 + 5 = 20. Code that sets a position from the current one moves the widget each
    // time.
    widget.setX(widget.getX());
    EXPECT_EQ(widget.getX(), 20);
}

TEST(Widget, EachMoveAddsItsOwnAxisOffset)
{
    struct Case {
        const char* name;
        void (*move)(gcn::Widget&);
        int x;
        int y;
    };
    // The widget starts at (100, 100) with offset (3, -4). setX(10) gives 13 and leaves y at 100
    // without adding the y offset; setY(10) gives 6 and leaves x alone.
    const Case cases[] = {
        {"setX", [](gcn::Widget& w) { w.setX(10); }, 13, 100},
        {"setY", [](gcn::Widget& w) { w.setY(10); }, 100, 6},
        {"setPosition", [](gcn::Widget& w) { w.setPosition(10, 10); }, 13, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plain widget;
        widget.setDimension(gcn::Rectangle(100, 100, 30, 40));
        widget.setPositionOffset(3, -4);
        c.move(widget);
        EXPECT_EQ(widget.getX(), c.x);
        EXPECT_EQ(widget.getY(), c.y);
        EXPECT_EQ(widget.getWidth(), 30);
        EXPECT_EQ(widget.getHeight(), 40);
        EXPECT_TRUE(widget.isPositionSet());
    }
}

TEST(Widget, SizeAndDimensionAddNoOffsetAndDoNotMarkThePosition)
{
    Plain widget;
    widget.setPositionOffset(5, 5);
    widget.setDimension(gcn::Rectangle(1, 2, 3, 4));
    widget.setSize(30, 40);
    // The offset of 5 does not show up: x and y are exactly the 1 and 2 given to setDimension, and
    // setSize then replaces only width and height.
    EXPECT_EQ(Dim(widget.getDimension()), (std::array<int, 4>{1, 2, 30, 40}));
    EXPECT_FALSE(widget.isPositionSet());
}

// Platform widgets override these; through a base pointer the override must run.
class Overriding : public gcn::Widget {
public:
    void draw(gcn::Graphics*) override {}
    void setSize(int, int) override { ++sizeCalls; }
    void setPosition(int, int) override { ++positionCalls; }
    const gcn::Rectangle& getDimension() const override { return mFixed; }
    void setGlobalScale(float, float) override { ++scaleCalls; }

    int sizeCalls = 0;
    int positionCalls = 0;
    int scaleCalls = 0;
    // A member rather than a local, because getDimension returns a reference that must stay valid
    // after the call.
    gcn::Rectangle mFixed{1, 2, 3, 4};
};

// Runs the layer pass the way the platform's container classes do, from a base class.
class LayerPassCaller : public gcn::BasicContainer {
public:
    // The unqualified call is dispatched virtually, so an override in a derived class runs even
    // though that class is unknown here.
    void RunLayerPass(gcn::Graphics* graphics) { drawLayerChildren(graphics); }
};

class OverridingContainer : public LayerPassCaller {
public:
    void draw(gcn::Graphics*) override {}
    void drawLayerChildren(gcn::Graphics*) override { ++layerCalls; }
    int layerCalls = 0;
};

TEST(Widget, SizePositionDimensionAndScaleAreVirtual)
{
    Overriding derived;
    gcn::Widget& widget = derived;
    widget.setSize(1, 1);
    widget.setPosition(1, 1);
    // The override only counts, so this call leaves the process-wide scale alone.
    widget.setGlobalScale(1.0f, 1.0f);
    EXPECT_EQ(Dim(widget.getDimension()), (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(derived.sizeCalls, 1);
    EXPECT_EQ(derived.positionCalls, 1);
    EXPECT_EQ(derived.scaleCalls, 1);

    OverridingContainer derivedContainer;
    LayerPassCaller& container = derivedContainer;
    // The override ignores its argument, so a null graphics is enough. A count of 0 afterwards
    // would mean that the base version had run.
    container.RunLayerPass(nullptr);
    EXPECT_EQ(derivedContainer.layerCalls, 1);
}

TEST(Widget, FocusRequestOutsideTheTreeKeepsGuichansFailure)
{
    Plain widget;
    try {
        widget.requestFocus();
        FAIL() << "expected gcn::Exception";
    } catch (const gcn::Exception& e) {
        // The widget belongs to no gui and so has no focus handler. The text is compared to tell
        // this failure from other exceptions.
        EXPECT_EQ(e.getMessage(), "No focushandler set (did you add the widget to the gui?).");
    }
}

}  // namespace
