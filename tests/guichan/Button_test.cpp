/*
 * Checks the colours, size and alignment handling of guichan's button. Each colour case sets up a
 * new button, feeds it hand-made mouse and key events and then draws it into a recording graphics.
 * Only the colour entries of that log are compared, in the order in which they were set. The
 * events go straight to the button's handlers, so no gui or input source is needed.
 */
#include "RecordingGraphics.h"

#include <guichan/exception.hpp>
#include <guichan/key.hpp>
#include <guichan/keyevent.hpp>
#include <guichan/mouseevent.hpp>
#include <guichan/widgets/button.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Builds a single left click event without modifier keys at (5, 5), a point inside the 60 by 20
// button of the colour cases.
gcn::MouseEvent Mouse(gcn::Widget* source, unsigned int type)
{
    return gcn::MouseEvent(source, false, false, false, false, type, gcn::MouseEvent::LEFT, 5, 5, 1);
}

// All modifier flags and the numeric pad flag are off, so only the type and the key tell events
// apart.
gcn::KeyEvent Key(gcn::Widget* source, unsigned int type, int key)
{
    return gcn::KeyEvent(source, false, false, false, false, type, false, gcn::Key(key));
}

// The colours the button sets, in order: face, highlight, shadow, then the caption's.
Log ColoursOf(gcn::Button& button)
{
    Log log;
    RecordingGraphics graphics(log);
    button.draw(&graphics);
    Log colours;
    for (const std::string& entry : log) {
        // A match at position 0 means the entry starts with the prefix, which drops the clip
        // pushes and pops from the result.
        if (entry.rfind("color ", 0) == 0)
            colours.push_back(entry);
    }
    return colours;
}

TEST(Button, ColoursFollowPressedThenHoverThenNormal)
{
    // Normal uses the base as face, with highlight 0x30 above it and shadow 0x30 below: 80 gives
    // B0 and 50. Pressed lowers the face by 0x30, then puts the highlight 0x30 below that face and
    // the shadow 0x30 above it: 50, 20, 80. Hover does the same with steps of 0x40: 40, 00, 80.
    // Steps start from the clamped face, so a hovered red of 30 gives face 00 and shadow 40, not
    // 30.
    struct Case {
        const char* name;
        void (*drive)(gcn::Button&);
        gcn::Color base;
        const char* face;
        const char* highlight;
        const char* shadow;
    };
    const gcn::Color guichanBase(0x80, 0x80, 0x90);
    const Case cases[] = {
        {"normal", [](gcn::Button&) {}, guichanBase,
         "808090/FF", "B0B0C0/FF", "505060/FF"},
        {"mouse over",
         [](gcn::Button& b) {
             auto e = Mouse(&b, gcn::MouseEvent::ENTERED);
             b.mouseEntered(e);
         },
         guichanBase, "404050/FF", "000010/FF", "808090/FF"},
        {"pressed",
         [](gcn::Button& b) {
             auto entered = Mouse(&b, gcn::MouseEvent::ENTERED);
             b.mouseEntered(entered);
             auto pressed = Mouse(&b, gcn::MouseEvent::PRESSED);
             b.mousePressed(pressed);
         },
         guichanBase, "505060/FF", "202030/FF", "808090/FF"},
        {"pressed, then the mouse left",
         [](gcn::Button& b) {
             auto entered = Mouse(&b, gcn::MouseEvent::ENTERED);
             b.mouseEntered(entered);
             auto pressed = Mouse(&b, gcn::MouseEvent::PRESSED);
             b.mousePressed(pressed);
             // No release is sent, yet the normal colours come back: a mouse press shows only
             // while the mouse is over the button.
             auto exited = Mouse(&b, gcn::MouseEvent::EXITED);
             b.mouseExited(exited);
         },
         guichanBase, "808090/FF", "B0B0C0/FF", "505060/FF"},
        {"released under the mouse",
         [](gcn::Button& b) {
             auto entered = Mouse(&b, gcn::MouseEvent::ENTERED);
             b.mouseEntered(entered);
             auto pressed = Mouse(&b, gcn::MouseEvent::PRESSED);
             b.mousePressed(pressed);
             auto released = Mouse(&b, gcn::MouseEvent::RELEASED);
             b.mouseReleased(released);
         },
         guichanBase, "404050/FF", "000010/FF", "808090/FF"},
        {"pressed by key, mouse elsewhere",
         [](gcn::Button& b) {
             // Unlike a mouse press, a key press shows without the mouse having entered.
             auto key = Key(&b, gcn::KeyEvent::PRESSED, gcn::Key::SPACE);
             b.keyPressed(key);
         },
         guichanBase, "505060/FF", "202030/FF", "808090/FF"},
        {"mouse over, channels clamped, alpha kept",
         [](gcn::Button& b) {
             auto e = Mouse(&b, gcn::MouseEvent::ENTERED);
             b.mouseEntered(e);
         },
         gcn::Color(0x30, 0x50, 0xF0, 0x80), "0010B0/80", "000070/80", "4050F0/80"},
        {"normal, channels clamped, alpha kept", [](gcn::Button&) {},
         gcn::Color(0x10, 0xE0, 0x80, 0x40), "10E080/40", "40FFB0/40", "00B050/40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gcn::Button button;
        button.setSize(60, 20);
        button.setBaseColor(c.base);
        button.setForegroundColor(gcn::Color(1, 2, 3));
        c.drive(button);
        // The caption's colour is set last, even though this button has no caption text. The
        // foreground 1, 2, 3 differs from every shade expected in the cases, so a mix-up would
        // show.
        const Log expected = {std::string("color ") + c.face, std::string("color ") + c.highlight,
                              std::string("color ") + c.shadow, "color 010203/FF"};
        EXPECT_EQ(ColoursOf(button), expected);
    }
}

TEST(Button, DefaultBaseColourIsGuichans)
{
    gcn::Button button;
    EXPECT_EQ(RecordingGraphics::ColorEntry(button.getBaseColor()), "color 808090/FF");
}

TEST(Button, KeepsTheSizeItIsGiven)
{
    // A caption alone gives the button no size, whether it is passed to the constructor or left
    // out.
    gcn::Button empty;
    EXPECT_EQ(empty.getWidth(), 0);
    EXPECT_EQ(empty.getHeight(), 0);

    gcn::Button captioned("A rather long caption");
    EXPECT_EQ(captioned.getWidth(), 0);
    EXPECT_EQ(captioned.getHeight(), 0);

    captioned.setSize(40, 12);
    // Neither adjustSize nor a longer caption may replace the size set just before, so layouts
    // that give explicit sizes keep them.
    captioned.adjustSize();
    captioned.setCaption("An even longer caption than before");
    EXPECT_EQ(captioned.getWidth(), 40);
    EXPECT_EQ(captioned.getHeight(), 12);
}

TEST(Button, UnknownAlignmentStillFailsToDraw)
{
    gcn::Button button("x");
    button.setSize(20, 20);
    // 3 is within the enumeration's range but names no alignment.
    button.setAlignment(static_cast<gcn::Graphics::Alignment>(3));
    Log log;
    RecordingGraphics graphics(log);
    try {
        // The bad value is accepted when it is set and only drawing raises the exception, so draw
        // is the one call inside the try.
        button.draw(&graphics);
        FAIL() << "expected gcn::Exception";
    } catch (const gcn::Exception& e) {
        EXPECT_EQ(e.getMessage(), "Unknown alignment.");
    }
}

}  // namespace
