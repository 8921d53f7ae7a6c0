// The input script: its lines, its errors, and a scripted click reaching the engine.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "TestDir.h"
#include "platform/Host.h"
#include "platform/hge.h"
#include "platform/src/Script.h"

namespace {

// The script lists frame 3 first, so the parser has to sort by frame. Events of one frame must
// keep their order in the text: down before up in frame 2, and 7 before bs in frame 4.
TEST(Script, ReadsEveryVerbInFrameOrder)
{
    std::vector<platform::ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(platform::ParseScript("# a comment\n"
                                      "3 click 10 20\n"
                                      "\n"
                                      "1 move 5 6   # trailing comment\n"
                                      "2 down 1 2\n2 up 3 4\n"
                                      "4 char 7\n4 char bs\n5 wheel -3\n6 shot out.png\n7 quit\n",
                                      "s", events, error))
        << error;
    using V = platform::ScriptEvent;
    const V::Verb verbs[] = {V::kMove, V::kDown, V::kUp, V::kClick, V::kChar, V::kChar, V::kWheel, V::kShot, V::kQuit};
    ASSERT_EQ(events.size(), std::size(verbs));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].verb, verbs[i]);
    }
    EXPECT_EQ(events[0].frame, 1u);
    EXPECT_EQ(events[3].x, 10);
    EXPECT_EQ(events[3].y, 20);
    EXPECT_EQ(events[4].value, '7');
    // A digit argument stands for its character, '7' and not the number 7, while bs becomes the
    // backspace code 8.
    EXPECT_EQ(events[5].value, 8);
    EXPECT_EQ(events[6].value, -3);
    EXPECT_EQ(events[7].file, "out.png");
}

TEST(Script, RefusesBadLinesNamingTheLine)
{
    const char* bad[] = {
        "0 move 1 1",        // frames count from 1
        "x move 1 1",
        "1 move 1",          // missing y
        "1 move 1 2 3",      // extra argument
        "1 move a b",
        "1 char 12",         // one character only
        "1 wheel 1000",
        "1 shot",
        "1 quit now",
        "1 fly 1 1",
        "1",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        std::vector<platform::ScriptEvent> events;
        // The error starts out filled, so the check below fails if ParseScript returns false
        // without writing its own message.
        std::string error = "left from an earlier call";
        EXPECT_FALSE(platform::ParseScript(std::string("1 move 0 0\n") + line + "\n", "s", events, error));
        EXPECT_NE(error.find("s line 2"), std::string::npos) << error;
    }
}

TEST(Script, ScriptedInputTakesThePathOfRealInput)
{
    TestDir dir;
    const std::string path = dir.path() + "/input.txt";
    const std::string shot = dir.path() + "/frame3.png";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the Host reads it.
    std::ofstream(path) << "2 click 100 50\n3 char 5\n3 shot " << shot << "\n4 quit\n";
    platform::HostOptions options = platform::TestOptions(dir.path());
    options.script = path;
    options.scale = 2.0f;
    platform::Host host(options);
    std::string error;
    ASSERT_TRUE(host.Start(error)) << error;
    HGE* hge = hgeCreate(HGE_VERSION);

    // Script frames count from 1 and nothing is scheduled for the first, so this frame must show
    // no input.
    EXPECT_TRUE(host.RunFrame());
    EXPECT_FALSE(hge->Input_KeyDown(HGEK_LBUTTON));
    EXPECT_TRUE(host.RunFrame());
    EXPECT_TRUE(hge->Input_KeyDown(HGEK_LBUTTON)) << "frame 2: down";
    float x = 0;
    float y = 0;
    hge->Input_GetMousePos(&x, &y);
    // The click at (100, 50) reaches the engine multiplied by the scale of 2, as (200, 100).
    EXPECT_EQ(x, 200.0f) << "logical pixels times the scale";
    EXPECT_EQ(y, 100.0f);
    EXPECT_TRUE(host.RunFrame());
    EXPECT_TRUE(hge->Input_KeyUp(HGEK_LBUTTON)) << "frame 3: up";
    // The click's release falls in frame 3 and shares it with the character and the screenshot
    // scheduled there.
    EXPECT_EQ(hge->Input_GetChar(), '5');
    EXPECT_TRUE(std::ifstream(shot).good()) << "frame 3 written";
    EXPECT_FALSE(host.RunFrame()) << "frame 4 quits after it ran";
    // The quitting frame is counted too, since it ran to its end before RunFrame returned false.
    EXPECT_EQ(host.FrameCount(), 4u);
}

}  // namespace
