/*
 * Checks which child a guichan container finds under a point and what its two drawing passes do.
 * The children are probes that append to the same log as the recording graphics, so clip pushes,
 * pops and drawing calls form one sequence that is compared as a whole. Ordinary children and
 * layer children are drawn by separate passes, while one hit test covers both kinds. The fixture
 * owns its probes and hands the container plain pointers to them.
 */
#include "RecordingGraphics.h"

#include <guichan/exception.hpp>
#include <guichan/widgets/container.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A child that logs its frame and body drawing into the graphics' log.
class Probe : public gcn::Widget {
public:
    // Keeps a reference to the log, so the log must outlive the probe.
    Probe(std::string name, Log& log) : mName(std::move(name)), mLog(log) {}
    void draw(gcn::Graphics*) override { mLog.push_back("draw " + mName); }
    void drawFrame(gcn::Graphics*) override { mLog.push_back("frame " + mName); }
    const std::string& name() const { return mName; }

private:
    std::string mName;
    Log& mLog;
};

// guichan's container, with the two drawing passes reachable as the platform's frame reaches them.
class PassContainer : public gcn::Container {
public:
    using gcn::Container::drawChildren;
    using gcn::Container::drawLayerChildren;
};

// Layer 0 makes an ordinary child; any other value, negative ones included, makes a layer child.
// The frame is a width in pixels added on all four sides of the dimension.
struct ChildSetup {
    const char* name;
    gcn::Rectangle dimension;
    int layer;
    bool hitTest;
    bool visible;
    bool clip;
    unsigned int frame;
};

class BasicContainerTest : public ::testing::Test {
protected:
    BasicContainerTest() : mGraphics(mLog) { mContainer.setDimension(gcn::Rectangle(0, 0, 200, 100)); }

    // Adds the children in order: the first is the bottom of the list.
    void AddChildren(std::initializer_list<ChildSetup> setups)
    {
        for (const ChildSetup& setup : setups) {
            // The container is given the probe's address, so each probe lives in its own
            // allocation. Growing the vector moves the pointers but not the probes.
            mChildren.push_back(std::make_unique<Probe>(setup.name, mLog));
            Probe& child = *mChildren.back();
            child.setDimension(setup.dimension);
            child.setLayer(setup.layer);
            child.setHitTestEnabled(setup.hitTest);
            child.setVisible(setup.visible);
            child.setClipEnabled(setup.clip);
            child.setFrameSize(setup.frame);
            mContainer.add(&child);
        }
    }

    // Gives a name in every outcome, so a failed comparison prints readable text: "none" when
    // nothing is hit, and "?" when the hit widget is not a Probe.
    std::string HitAt(gcn::BasicContainer& container, int x, int y)
    {
        gcn::Widget* hit = container.getWidgetAt(x, y);
        if (hit == nullptr)
            return "none";
        auto* probe = dynamic_cast<Probe*>(hit);
        return probe != nullptr ? probe->name() : "?";
    }

    // Declared before mGraphics and mChildren because both hold references to it. It is built
    // before them and destroyed after them.
    Log mLog;
    RecordingGraphics mGraphics;
    PassContainer mContainer;
    std::vector<std::unique_ptr<Probe>> mChildren;
};

TEST_F(BasicContainerTest, LayerChildIsHitBeforeOrdinaryChildWhateverTheOrder)
{
    AddChildren({
        {"layer", gcn::Rectangle(10, 10, 50, 50), 1, true, true, true, 0},
        {"ordinary", gcn::Rectangle(20, 20, 50, 50), 0, true, true, true, 0},
    });
    // The point (30, 30) lies in both rectangles, and the ordinary child was added later, yet the
    // layer child wins. The point (65, 65) is past the layer child's last pixel at 59 but within
    // the ordinary child, which ends at 69.
    EXPECT_EQ(HitAt(mContainer, 30, 30), "layer");
    EXPECT_EQ(HitAt(mContainer, 65, 65), "ordinary");
    EXPECT_EQ(HitAt(mContainer, 150, 90), "none");
}

TEST_F(BasicContainerTest, HitTestPassesOverDisabledAndHiddenChildren)
{
    struct Case {
        const char* name;
        ChildSetup below;
        ChildSetup above;
        std::string expected;
    };
    // Both children cover pixels 10 to 49 on each axis, so the tested point (20, 20) is inside
    // both and only layer, visibility and hit-test flag decide the result.
    const gcn::Rectangle area(10, 10, 40, 40);
    const Case cases[] = {
        {"top child hit-tested", {"below", area, 0, true, true, true, 0},
         {"above", area, 0, true, true, true, 0}, "above"},
        {"top child not hit-tested", {"below", area, 0, true, true, true, 0},
         {"above", area, 0, false, true, true, 0}, "below"},
        {"top child hidden", {"below", area, 0, true, true, true, 0},
         {"above", area, 0, true, false, true, 0}, "below"},
        {"layer child not hit-tested", {"below", area, 0, true, true, true, 0},
         {"above", area, 2, false, true, true, 0}, "below"},
        {"layer child hidden", {"below", area, 0, true, true, true, 0},
         {"above", area, -1, true, false, true, 0}, "below"},
        {"negative layer is a layer", {"below", area, -1, true, true, true, 0},
         {"above", area, 0, true, true, true, 0}, "below"},
        {"nothing hit-tested", {"below", area, 0, false, true, true, 0},
         {"above", area, 1, false, true, true, 0}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gcn::Container container;
        container.setDimension(gcn::Rectangle(0, 0, 200, 100));
        Probe below(c.below.name, mLog);
        Probe above(c.above.name, mLog);
        // The order of the pairs matters: "below" is added first and so sits at the bottom of the
        // list. The clip and frame values of the setups are not applied here, as hit testing is
        // all that is checked.
        for (auto [probe, setup] : {std::pair{&below, c.below}, std::pair{&above, c.above}}) {
            probe->setDimension(setup.dimension);
            probe->setLayer(setup.layer);
            probe->setHitTestEnabled(setup.hitTest);
            probe->setVisible(setup.visible);
            container.add(probe);
        }
        EXPECT_EQ(HitAt(container, 20, 20), c.expected);
        // The probes are declared after the container and so are destroyed before it. Clearing
        // makes it let go of them while they still exist.
        container.clear();
    }
}

// A container whose children sit inside a border, as a window's do below its title.
class Bordered : public gcn::Container {
public:
    // The offset (5, 8) is where child coordinate (0, 0) lies inside the container.
    gcn::Rectangle getChildrenArea() override { return gcn::Rectangle(5, 8, 100, 50); }
};

TEST_F(BasicContainerTest, HitTestIsRelativeToTheChildrenArea)
{
    Bordered container;
    container.setDimension(gcn::Rectangle(0, 0, 200, 100));
    Probe child("child", mLog);
    child.setDimension(gcn::Rectangle(0, 0, 10, 10));
    container.add(&child);

    // The area's origin is subtracted before the child is tested. Point (5, 8) becomes (0, 0) and
    // (14, 17) becomes (9, 9), the last pixel of a 10 by 10 child, while (15, 8) becomes (10, 0)
    // and misses.
    EXPECT_EQ(HitAt(container, 5, 8), "child");
    EXPECT_EQ(HitAt(container, 14, 17), "child");
    EXPECT_EQ(HitAt(container, 15, 8), "none");
    EXPECT_EQ(HitAt(container, 4, 8), "none") << "outside the children area";
    EXPECT_EQ(HitAt(container, 110, 60), "none") << "outside the children area";
    container.clear();
}

class DrawingPasses : public BasicContainerTest {
protected:
    void SetUp() override
    {
        // The two kinds are interleaved, so each pass has to skip children of the other kind, and
        // one hidden child of each kind must be left out.
        AddChildren({
            {"plain", gcn::Rectangle(10, 10, 20, 20), 0, true, true, true, 0},
            {"top", gcn::Rectangle(70, 10, 20, 20), 3, true, true, false, 1},
            {"unclipped", gcn::Rectangle(40, 10, 20, 20), 0, true, true, false, 2},
            {"negative", gcn::Rectangle(100, 10, 5, 5), -1, true, true, true, 0},
            {"hidden", gcn::Rectangle(120, 10, 5, 5), 0, true, false, true, 0},
            {"hiddenLayer", gcn::Rectangle(130, 10, 5, 5), 1, true, false, true, 0},
        });
    }
};

TEST_F(DrawingPasses, OrdinaryPassDrawsOnlyLayerZeroAndUnclipsTheirBodies)
{
    mContainer.drawChildren(&mGraphics);
    // A child with frame size 0 gets no frame entry. For "unclipped" the frame of 2 widens the
    // rectangle from 40,10,20,20 to 38,8,24,24. Its clip flag is off, which in this pass affects
    // the body only; the frame is still clipped.
    const Log expected = {
        "push 0,0,200,100 clip",
        "push 10,10,20,20 clip",
        "draw plain",
        "pop",
        "push 38,8,24,24 clip",
        "frame unclipped",
        "pop",
        "push 40,10,20,20 noclip",
        "draw unclipped",
        "pop",
        "pop",
    };
    EXPECT_EQ(mLog, expected);
}

TEST_F(DrawingPasses, LayerPassDrawsOnlyLayerChildrenAndUnclipsTheirFrames)
{
    mContainer.drawLayerChildren(&mGraphics);
    // Here the clip flag acts on the frame instead, and the body of "top" stays clipped. Its frame
    // of 1 turns 70,10,20,20 into 69,9,22,22. Children are drawn in the order they were added, not
    // by layer number, so layer 3 comes before layer -1.
    const Log expected = {
        "push 0,0,200,100 clip",
        "push 69,9,22,22 noclip",
        "frame top",
        "pop",
        "push 70,10,20,20 clip",
        "draw top",
        "pop",
        "push 100,10,5,5 clip",
        "draw negative",
        "pop",
        "pop",
    };
    EXPECT_EQ(mLog, expected);
}

TEST_F(DrawingPasses, HiddenChildrenAreDrawnByNeitherPass)
{
    for (auto& child : mChildren)
        child->setVisible(false);
    mContainer.drawChildren(&mGraphics);
    mContainer.drawLayerChildren(&mGraphics);
    // Each pass still pushes and pops the children area once, even when it has nothing to draw.
    const Log expected = {"push 0,0,200,100 clip", "pop", "push 0,0,200,100 clip", "pop"};
    EXPECT_EQ(mLog, expected);
}

TEST_F(BasicContainerTest, RemovingAForeignWidgetKeepsGuichansFailure)
{
    Probe stranger("stranger", mLog);
    try {
        mContainer.remove(&stranger);
        FAIL() << "expected gcn::Exception";
    } catch (const gcn::Exception& e) {
        // The text is compared as well, so a gcn::Exception raised for some other reason does not
        // pass.
        EXPECT_EQ(e.getMessage(), "There is no such widget in this container.");
    }
}

}  // namespace
