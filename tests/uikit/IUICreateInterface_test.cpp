/*
 * Checks that the factory turns an image path and a tag, or explicitly passed values, into
 * buttons, images, animations and part animations, and that failures give -1, a null pointer and,
 * for the tag forms, a message box. A typical test writes a layout file beside a generated strip
 * image, calls the factory, takes ownership of the result and draws it on a recording surface.
 * Position, frame size and source offset are then read from the recorded draw rather than from the
 * element. Message boxes are recorded by the headless host and fetched with Boxes(), which also
 * clears them, so one case does not see those of the case before.
 */
#include "uikit/IUICreateInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/Protocol.h"
#include "platform/WinTypes.h"
#include "tests/uikit/ActionFileWriter.h"
#include "tests/uikit/UikitTestSupport.h"
#include "uikit/LayoutFileWriter.h"
#include "uikit/VLAnimation.h"
#include "uikit/VLButton.h"
#include "uikit/VLImage.h"
#include "uikit/VLPartAnimation.h"

namespace {

using layout::LayoutFileWriter;
using uikit_test::DrawCall;
using uikit_test::RecordingGraphics;

// The interface as the main view has it: inherited unchanged.
struct Factory : IUICreateInterface {};

// Boxes() puts these in front of the text and the tests compare the whole string, so the spelling
// has to match what the factory shows, letter for letter.
constexpr const char* kButtonCaption = "VLUICreateInterface - VLCreateButton";
constexpr const char* kAnimationCaption = "VLUICreateInterface - VLCreatAnimete";
constexpr const char* kImageCaption = "VLUICreateInterface - VLCreatImage";
constexpr const char* kDir = "Zelvaran/Image/zhuihao/";

// Stands for a pointer the caller had before the call; every failure must leave null instead.
template <class T>
T* Stale()
{
    // The address is non-null and aligned for T but points at no object, so it may be compared and
    // never dereferenced or deleted. That is why the tests give the pointer to a unique_ptr only
    // when creation is expected to succeed.
    return reinterpret_cast<T*>(alignof(T));
}

// Adds to the host fixture one ready strip image, helpers that place layout files beside images,
// and helpers that reduce an element to its first recorded draw.
class IUICreateInterfaceTest : public uikit_test::HostFixture {
protected:
    void SetUp() override
    {
        // The base has to run first: it creates the resource folder that Strip writes into and
        // starts the host.
        HostFixture::SetUp();
        // Four bands over 160 pixels make each 40 wide, which is the frame width the button tests
        // expect.
        Strip(Image("zv_zh_btn_close.png"), 160, 20, {0xC00000, 0x00C000, 0x0000C0, 0x808080});
    }

    // The image path (a BMP under a .png name: the platform reads by content).
    static std::string Image(const std::string& name) { return kDir + name; }

    // The assertion returns from this helper alone; after a failed write the calling test goes on
    // and fails at its own checks.
    void WriteLayout(const std::string& imageName, const LayoutFileWriter& writer)
    {
        std::string error;
        ASSERT_TRUE(writer.Write(File(Layout(imageName)), error)) << error;
    }
    // Takes finished bytes, so that a test can cut a file short or leave it empty, which the
    // writer overload cannot express.
    void WriteLayoutBytes(const std::string& imageName, const std::vector<uint8_t>& bytes)
    {
        std::string error;
        ASSERT_TRUE(layout::WriteBytes(File(Layout(imageName)), bytes, error)) << error;
    }
    // Swaps the last three characters for "att", so "zv_zh_btn_close.png" becomes
    // "zv_zh_btn_close.att" in the same folder. It relies on a three-letter extension. The result
    // is relative to the resource folder, as the factory's messages show it; File() turns it into
    // a name on disk.
    static std::string Layout(const std::string& imageName)
    {
        const std::string path = Image(imageName);
        return path.substr(0, path.size() - 3) + "att";
    }

    // The message boxes shown since the last call, as "caption|text".
    std::vector<std::string> Boxes()
    {
        std::vector<std::string> boxes;
        for (const platform::MessageBoxRecord& box : mHost->MessageBoxes()) {
            EXPECT_EQ(box.type, MB_OK);
            boxes.push_back(box.caption + "|" + box.text);
        }
        // Without this the next call would return the same boxes again, and the checks for an
        // empty list after a success would fail in loops where an earlier case had shown a box.
        mHost->ClearRecordings();
        return boxes;
    }

    // Uses at(0), so an element that draws nothing throws and fails the test instead of reading
    // past an empty list.
    static DrawCall Drawn(VLButton& button)
    {
        RecordingGraphics g;
        button.Draw(&g, false);
        return g.calls.at(0);
    }
    static DrawCall Drawn(VLImage& image)
    {
        RecordingGraphics g;
        image.Draw(&g);
        return g.calls.at(0);
    }

    Factory mFactory;
};

TEST_F(IUICreateInterfaceTest, ButtonFromLayoutFileAcrossFileCases)
{
    // The wanted tag 6 comes last, behind records of 28, 20 and 16 bytes. It is reached only if
    // each record is stepped over by its own size; a fixed stride would land inside a record.
    const std::vector<uint8_t> full =
        LayoutFileWriter().AddFrames(1, 1, 1, 8, 4, 2).AddPages(2, 2, 2, 3).AddPlain(3, 3, 3, 5).AddPlain(6, 60, 61).Bytes();
    // The failing cases below share this text, the empty file included: the file can be opened, so
    // the failure is that the tag was not found and not that opening failed.
    const std::string notFound = std::string(kButtonCaption) + "|没有找到按钮标签:6";
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool created;
        int x, y;
    };
    // Where the count is 0 or -5 the file still holds a record with tag 6, so these cases show
    // that the count decides how many records are looked at. With a count of 9 and a single record
    // of tag 1, the search runs into the end of the file and has to end as not found.
    const std::vector<Case> cases = {
        {"empty file", {}, false, 0, 0},
        {"count 0", LayoutFileWriter().AddPlain(6, 1, 2).SetCount(0).Bytes(), false, 0, 0},
        {"negative count", LayoutFileWriter().AddPlain(6, 1, 2).SetCount(-5).Bytes(), false, 0, 0},
        {"tag absent", LayoutFileWriter().AddPlain(4, 1, 2).Bytes(), false, 0, 0},
        {"records of 28, 20 and 16 bytes stepped over", full, true, 60, 61},
        {"duplicate tags: the first wins",
         LayoutFileWriter().AddPlain(6, 10, 11).AddPlain(6, 20, 21).Bytes(), true, 10, 11},
        {"kind-2 record gives only its position",
         LayoutFileWriter().AddPages(6, 30, 31, 7).Bytes(), true, 30, 31},
        {"kind-8 record gives only its position",
         LayoutFileWriter().AddFrames(6, 40, 41, 9, 3, 3).Bytes(), true, 40, 41},
        {"file ends inside the wanted record",
         std::vector<uint8_t>(full.begin(), full.end() - 2), false, 0, 0},
        {"count beyond the records", LayoutFileWriter().AddPlain(1, 1, 2).SetCount(9).Bytes(), false,
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same layout file is overwritten for every case, so the factory has to read it afresh
        // on each call; contents kept from the case before would give the wrong position or
        // result.
        WriteLayoutBytes("zv_zh_btn_close.png", c.bytes);
        VLButton* button = Stale<VLButton>();
        const int result = mFactory.VLCreateButton(&button, Image("zv_zh_btn_close.png").c_str(),
                                                   static_cast<int>(WM_CHASE_DETAIL_CLOSE), 6);
        // On an expected failure the pointer is either null or the stale address, so it is kept
        // out of the unique_ptr, which would otherwise delete it.
        std::unique_ptr<VLButton> owned(c.created ? button : nullptr);
        if (c.created) {
            ASSERT_EQ(result, 0);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(Boxes().empty());
            const DrawCall call = Drawn(*button);
            EXPECT_FLOAT_EQ(call.x, static_cast<float>(c.x));
            EXPECT_FLOAT_EQ(call.y, static_cast<float>(c.y));
            // The position comes from the record but the width from the image: 160 pixels divided
            // into four button frames is 40.
            EXPECT_EQ(call.width, 40);
        } else {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(button, nullptr);
            EXPECT_EQ(Boxes(), std::vector<std::string>{notFound});
        }
    }
}

// Two buttons share one image and one layout file, and the tag alone decides which position each
// gets. A click then shows that the command id belongs to the button and not to the image.
TEST_F(IUICreateInterfaceTest, OneLayoutFileServesTwoTagsOfTheSameImage)
{
    WriteLayout("zv_zh_btn_close.png", LayoutFileWriter().AddPlain(4, 900, 150).AddPlain(6, 700, 420));
    VLButton* close = nullptr;
    VLButton* detailClose = nullptr;
    const std::string path = Image("zv_zh_btn_close.png");
    ASSERT_EQ(mFactory.VLCreateButton(&close, path.c_str(), static_cast<int>(WM_CHASE_CLOSE), 4), 0);
    ASSERT_EQ(mFactory.VLCreateButton(&detailClose, path.c_str(), static_cast<int>(WM_CHASE_DETAIL_CLOSE), 6), 0);
    std::unique_ptr<VLButton> owned1(close);
    std::unique_ptr<VLButton> owned2(detailClose);
    EXPECT_FLOAT_EQ(Drawn(*close).x, 900.0f);
    EXPECT_FLOAT_EQ(Drawn(*detailClose).x, 700.0f);
    EXPECT_FLOAT_EQ(Drawn(*detailClose).y, 420.0f);

    // The button sends the command id it was created with.
    mView->onDraw = [&](gcn::Graphics* g) { detailClose->Draw(g, true); };
    // The point lies 10 right and 5 below the corner at 700, 420, inside the 40-pixel frame. Press
    // and release each get a frame of their own, because the button handles the mouse from its
    // Draw inside the frame and has to see the pressed state before the release.
    mHost->InjectMouseDown(710, 425);
    mHost->RunFrame();
    mHost->InjectMouseUp(710, 425);
    mHost->RunFrame();
    ASSERT_EQ(mWindow.messages.size(), 1u);
    EXPECT_EQ(mWindow.messages[0].message, WM_CHASE_DETAIL_CLOSE);
}

TEST_F(IUICreateInterfaceTest, MissingLayoutFileShowsOpenFailureWithLayoutPath)
{
    struct Case {
        const char* caption;
        int (*create)(Factory&, const char*);
    };
    const std::vector<Case> cases = {
        {kButtonCaption,
         [](Factory& f, const char* p) {
             VLButton* out = Stale<VLButton>();
             const int r = f.VLCreateButton(&out, p, 1, 2);
             // Folds the pointer check into the result: 99 is neither 0 nor -1, so a pointer left
             // non-null fails the comparison with -1 below.
             return out == nullptr ? r : 99;
         }},
        {kAnimationCaption,
         [](Factory& f, const char* p) {
             VLAnimation* out = Stale<VLAnimation>();
             const int r = f.VLCreatAnimete(&out, p, 2, 10u, 0, true);
             return out == nullptr ? r : 99;
         }},
        {kImageCaption,
         [](Factory& f, const char* p) {
             VLImage* out = Stale<VLImage>();
             const int r = f.VLCreatImage(&out, p, 2);
             return out == nullptr ? r : 99;
         }},
    };
    const std::string image = Image("zv_add_btn_add.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.create(mFactory, image.c_str()), -1);
        // The box has to name the layout path, not the image path, and without the resource folder
        // in front.
        EXPECT_EQ(Boxes(), std::vector<std::string>{std::string(c.caption) + "|打开文件失败:" +
                                                    Layout("zv_add_btn_add.png")});
    }
}

TEST_F(IUICreateInterfaceTest, ImagePathsWithoutLayoutPathAreRefused)
{
    // Two characters are too few to replace a three-letter extension, and 261 is the overlong
    // case. No layout path is formed for either, so the box shows the image path itself.
    for (const std::string& path : {std::string("ab"), std::string(261, 'x')}) {
        SCOPED_TRACE("image path of " + std::to_string(path.size()) + " characters");
        VLButton* button = Stale<VLButton>();
        EXPECT_EQ(mFactory.VLCreateButton(&button, path.c_str(), 1, 2), -1);
        EXPECT_EQ(button, nullptr);
        EXPECT_EQ(Boxes(), std::vector<std::string>{std::string(kButtonCaption) + "|打开文件失败:" + path});
    }
    VLButton* button = Stale<VLButton>();
    EXPECT_EQ(mFactory.VLCreateButton(&button, nullptr, 1, 2), -1);
    EXPECT_EQ(button, nullptr);
    // With no place to store a pointer, the call still has to return -1 and not write through the
    // null.
    EXPECT_EQ(mFactory.VLCreateButton(nullptr, Image("zv_zh_btn_close.png").c_str(), 1, 2), -1);
}

TEST_F(IUICreateInterfaceTest, LongLayoutPathIsShownWhole)
{
    // The whole path has 23 + 120 + 4 = 147 characters, well under the 261 refused above, so it
    // has to reach the message uncut.
    const std::string name = std::string(120, 'n') + ".png";
    VLImage* image = Stale<VLImage>();
    EXPECT_EQ(mFactory.VLCreatImage(&image, Image(name).c_str(), 1), -1);
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(Boxes(), std::vector<std::string>{std::string(kImageCaption) + "|打开文件失败:" + Layout(name)});
}

TEST_F(IUICreateInterfaceTest, ImageStripFromRecordTakesFrameCountOfPagesRecordOnly)
{
    Strip(Image("zv_zh_bg.png"), 300, 40, {0xC00000, 0x00C000, 0x0000C0});
    // The page count sits in the low 16 bits: 0x10003 gives 3 frames, while 0x10000 gives 0 and is
    // refused like a plain 0. Tag 6 records 3 frames in a frames record, yet the image is expected
    // to stay one frame of 300 pixels.
    WriteLayout("zv_zh_bg.png", LayoutFileWriter()
                                    .AddPlain(1, 10, 11, 5)
                                    .AddPages(2, 20, 21, 3)
                                    .AddPages(3, 30, 31, 0x10003)
                                    .AddPages(4, 40, 41, 0x10000)
                                    .AddPages(5, 50, 51, 0)
                                    .AddFrames(6, 60, 61, 3, 3, 1));
    struct Case {
        int tag;
        bool created;
        int x, frameWidth;
    };
    const std::vector<Case> cases = {
        {1, true, 10, 300},  // kind 5: one frame
        {2, true, 20, 100},  // pageNum 3: three frames side by side
        {3, true, 30, 100},  // the low 16 bits of pageNum
        {4, false, 0, 0},    // low 16 bits 0: no frames
        {5, false, 0, 0},
        {6, true, 60, 300},  // kind 8: one frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tag " + std::to_string(c.tag));
        VLImage* image = Stale<VLImage>();
        const int result = mFactory.VLCreatImage(&image, Image("zv_zh_bg.png").c_str(), c.tag);
        std::unique_ptr<VLImage> owned(c.created ? image : nullptr);
        if (c.created) {
            ASSERT_EQ(result, 0);
            ASSERT_NE(image, nullptr);
            // Selecting frame 1 makes the frame width visible in the source offset: 1 x 100 with
            // three frames, 1 x 300 with one. The index is not held to the frame count, so the
            // single-frame images give 300 as well.
            image->SetFrame(1);
            const DrawCall call = Drawn(*image);
            EXPECT_FLOAT_EQ(call.x, static_cast<float>(c.x));
            EXPECT_EQ(call.width, c.frameWidth);
            EXPECT_EQ(call.height, 40) << "laid out horizontally";
            EXPECT_EQ(call.srcX, c.frameWidth);
            EXPECT_TRUE(Boxes().empty());
        } else {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(image, nullptr);
            EXPECT_EQ(Boxes(), std::vector<std::string>{std::string(kImageCaption) + "|没有找到图片标签:" +
                                                        std::to_string(c.tag)});
        }
    }
}

TEST_F(IUICreateInterfaceTest, AnimationFromRecordNeedsFramesRecord)
{
    // Tags 2 and 3 exist but are of other kinds, tag 4 has 0 columns, tag 5 has -1 frames and tag
    // 7 is absent. All five are reported as not found, unlike buttons, which take their position
    // from any of the three kinds.
    WriteLayout("zv_zh_btn_close.png", LayoutFileWriter()
                                           .AddFrames(1, 10, 11, 8, 4, 2)
                                           .AddPages(2, 20, 21, 3)
                                           .AddPlain(3, 30, 31)
                                           .AddFrames(4, 40, 41, 8, 0, 2)
                                           .AddFrames(5, 50, 51, -1, 4, 2));
    struct Case {
        int tag;
        bool created;
    };
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{3, false}, Case{4, false},
                          Case{5, false}, Case{7, false}}) {
        SCOPED_TRACE("tag " + std::to_string(c.tag));
        VLAnimation* animation = Stale<VLAnimation>();
        const int result =
            mFactory.VLCreatAnimete(&animation, Image("zv_zh_btn_close.png").c_str(), c.tag, 12u, 2, false);
        std::unique_ptr<VLAnimation> owned(c.created ? animation : nullptr);
        EXPECT_EQ(result, c.created ? 0 : -1);
        EXPECT_EQ(animation != nullptr, c.created);
        const std::vector<std::string> expected =
            c.created ? std::vector<std::string>{}
                      : std::vector<std::string>{std::string(kAnimationCaption) + "|没有找到动画标签:" +
                                                 std::to_string(c.tag)};
        EXPECT_EQ(Boxes(), expected);
    }
}

// No layout file is written here, so an explicit call that tried to read one would show a box and
// fail the last check.
TEST_F(IUICreateInterfaceTest, ExplicitOperationsCreateWithoutLayoutFile)
{
    const std::string path = Image("zv_zh_btn_close.png");
    VLButton* button = nullptr;
    ASSERT_EQ(mFactory.VLCreateButton(&button, path.c_str(), 0x11E, 640, 360), 0);
    std::unique_ptr<VLButton> ownedButton(button);
    EXPECT_FLOAT_EQ(Drawn(*button).x, 640.0f);
    EXPECT_FLOAT_EQ(Drawn(*button).y, 360.0f);

    VLImage* image = nullptr;
    ASSERT_EQ(mFactory.VLCreatImage(&image, path.c_str(), 5, 6, 2, true), 0);
    std::unique_ptr<VLImage> ownedImage(image);
    EXPECT_EQ(Drawn(*image).width, 160);
    // The 20-pixel height is split between two frames, giving 10, and the width stays whole.
    EXPECT_EQ(Drawn(*image).height, 10) << "two frames stacked";

    VLAnimation* animation = nullptr;
    ASSERT_EQ(mFactory.VLCreatAnimete(&animation, path.c_str(), 1, 2, 4u, 2u, 2u, 10u, 0, true), 0);
    std::unique_ptr<VLAnimation> ownedAnimation(animation);
    EXPECT_NE(animation, nullptr);

    VLPartAnimation* part = nullptr;
    // The action file does not exist, yet creation succeeds; a null action path, further down, is
    // refused.
    ASSERT_EQ(mFactory.VLCreatePartAnimation(&part, path.c_str(), "Zelvaran/none.act", 1, 2, 3, 0, true), 0);
    std::unique_ptr<VLPartAnimation> ownedPart(part);
    EXPECT_NE(part, nullptr);

    // The earlier object already belongs to ownedPart, so the variable can be reused without
    // losing it.
    part = Stale<VLPartAnimation>();
    EXPECT_EQ(mFactory.VLCreatePartAnimation(&part, path.c_str(), nullptr, 1, 2, 3, 0, false), -1);
    EXPECT_EQ(part, nullptr);

    EXPECT_TRUE(Boxes().empty()) << "the explicit operations show no message";
}

TEST_F(IUICreateInterfaceTest, AnimationsTakeEveryValuePassedToThem)
{
    // The sheet is 160 x 20: 4 columns and 2 rows give cells of 40 x 10, 2 and 4 give 80 x 5.
    const std::string path = Image("zv_zh_btn_close.png");
    WriteLayout("zv_zh_btn_close.png", LayoutFileWriter().AddFrames(3, 15, 25, 3, 4, 2));
    // Frames shown by eight draws 0.7 of a frame apart: a frame advances at 1.4, 2.1, 3.5, 4.2
    // and 5.6 frames' time. -1: not drawn.
    const std::vector<int> once = {0, 1, 2, 2, 0, 0, 0, 0};
    // The fifth draw, at 3.5 frames' time, still shows frame 0 in both play-once lists. Hiding
    // takes effect from the sixth draw at 4.2, while a kept animation rests on frame 0 and not on
    // its last frame.
    const std::vector<int> onceHidden = {0, 1, 2, 2, 0, -1, -1, -1};
    // After the wrap at 3.5 the loop goes on: frame 1 at 4.2 and 4.9, frame 2 at 5.6.
    const std::vector<int> looped = {0, 1, 2, 2, 0, 1, 1, 2};
    struct Case {
        const char* name;
        int (*create)(Factory&, const char*, VLAnimation**);
        unsigned fps;
        int x, y, width, height;
        std::vector<std::pair<int, int>> cells;  // of frames 0, 1 and 2
        const std::vector<int>& frames;
    };
    // Positions, rates and grids differ between cases so that swapped arguments show up. With 2
    // columns and 4 rows, for instance, the third frame moves to the second row at 0, 5 instead of
    // 80, 0.
    const std::vector<Case> cases = {
        {"explicit, played once and hidden",
         [](Factory& f, const char* p, VLAnimation** out) {
             return f.VLCreatAnimete(out, p, 11, 22, 3u, 4u, 2u, 5u, VLANIM_PLAY_ONCE, false);
         },
         5, 11, 22, 40, 10, {{0, 0}, {40, 0}, {80, 0}}, onceHidden},
        {"explicit, columns and rows the other way, played once and kept",
         [](Factory& f, const char* p, VLAnimation** out) {
             return f.VLCreatAnimete(out, p, 22, 11, 3u, 2u, 4u, 20u, VLANIM_PLAY_ONCE, true);
         },
         20, 22, 11, 80, 5, {{0, 0}, {80, 0}, {0, 5}}, once},
        {"explicit, four frames of which three looped",
         [](Factory& f, const char* p, VLAnimation** out) {
             const int made = f.VLCreatAnimete(out, p, 1, 2, 4u, 4u, 2u, 10u, 1, false);
             // Ending at 3 makes the animation wrap after frame 2. Otherwise the draw at 3.5 would
             // show the fourth cell, at 120, 0, which is not listed and would be recorded as 99.
             return made == 0 ? (*out)->SetEndFrame(3) : made;
         },
         10, 1, 2, 40, 10, {{0, 0}, {40, 0}, {80, 0}}, looped},
        {"from the record, played once and kept",
         [](Factory& f, const char* p, VLAnimation** out) {
             return f.VLCreatAnimete(out, p, 3, 4u, VLANIM_PLAY_ONCE, true);
         },
         4, 15, 25, 40, 10, {{0, 0}, {40, 0}, {80, 0}}, once},
        {"from the record, played once and hidden",
         [](Factory& f, const char* p, VLAnimation** out) {
             return f.VLCreatAnimete(out, p, 3, 10u, VLANIM_PLAY_ONCE, false);
         },
         10, 15, 25, 40, 10, {{0, 0}, {40, 0}, {80, 0}}, onceHidden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VLAnimation* animation = nullptr;
        ASSERT_EQ(c.create(mFactory, path.c_str(), &animation), 0);
        std::unique_ptr<VLAnimation> owned(animation);
        std::vector<int> frames;
        for (int step = 0; step < 8; ++step) {
            // Milliseconds for 0.7 of a frame: 140 at 5 per second, where a frame lasts 200. The
            // rates used (4, 5, 10, 20) divide 700 exactly; another rate would round down and
            // drift from the expected lists.
            mHost->AdvanceClock(700 / c.fps);
            RecordingGraphics g;
            animation->Draw(&g);
            if (g.calls.empty()) {
                frames.push_back(-1);
                continue;
            }
            ASSERT_EQ(g.calls.size(), 1u);
            const DrawCall& call = g.calls[0];
            EXPECT_FLOAT_EQ(call.x, static_cast<float>(c.x));
            EXPECT_FLOAT_EQ(call.y, static_cast<float>(c.y));
            EXPECT_EQ(call.width, c.width);
            EXPECT_EQ(call.height, c.height);
            // Turns the source corner back into a frame number: 80, 0 is found at index 2 in the
            // four-column cases. A corner outside the list becomes 99, which matches no expected
            // frame.
            const auto cell = std::find(c.cells.begin(), c.cells.end(), std::make_pair(call.srcX, call.srcY));
            frames.push_back(cell == c.cells.end() ? 99 : static_cast<int>(cell - c.cells.begin()));
        }
        EXPECT_EQ(frames, c.frames);
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(IUICreateInterfaceTest, PartAnimationTakesEveryValuePassedToIt)
{
    uikit_test::ActionFileWriter action;
    // One part of 10 x 6 pixels, unflipped, offset by 4, 2 from the anchor. The file has to be on
    // disk before the factory call, which loads it.
    action.AddFrame(0.1f).AddPart({0, 0, 10, 6, 0, 4, 2});
    std::string error;
    ASSERT_TRUE(action.Write(File("Zelvaran/run.act"), error)) << error;
    VLPartAnimation* animation = nullptr;
    ASSERT_EQ(mFactory.VLCreatePartAnimation(&animation, Image("zv_zh_btn_close.png").c_str(), "Zelvaran/run.act",
                                             42, 300, 200, 0, true),
              0);
    std::unique_ptr<VLPartAnimation> owned(animation);
    // A neighbouring key has to be refused, otherwise the success with 42 would not show that the
    // key is used.
    EXPECT_FALSE(animation->PlayAction(41, true, VLPART_LOOP));
    ASSERT_TRUE(animation->PlayAction(42, true, VLPART_LOOP)) << "loaded under the key passed";
    RecordingGraphics g;
    animation->Draw(&g);
    ASSERT_EQ(g.calls.size(), 1u);
    // The part is placed by its centre: 300 + 4 + 5 = 309 across and 200 + 2 + 3 = 205 down.
    EXPECT_FLOAT_EQ(g.calls[0].x, 300.0f + 4 + 5) << "anchor x, offset, half the width";
    EXPECT_FLOAT_EQ(g.calls[0].y, 200.0f + 2 + 3);
    ASSERT_EQ(g.rectangles.size(), 1u);
    // The outline starts at the anchor itself, with neither the part's offset nor half its size
    // added.
    EXPECT_EQ(g.rectangles[0].rectangle.x, 300);
    EXPECT_EQ(g.rectangles[0].rectangle.y, 200);
}

}  // namespace
