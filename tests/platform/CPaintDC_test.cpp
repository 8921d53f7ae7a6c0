// Back-buffer images and the paint device context, cut to the clip box, the window and the source.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/CImage.h"
#include "platform/CPaintDC.h"
#include "platform/CWnd.h"

namespace {

// A window showing a small surface of its own.
class SurfaceWindow : public CWnd {
public:
    // The surface is 8 by 6 pixels, which the rows and columns of the expected pictures below must
    // match.
    SurfaceWindow() { mSurface.Create(8, 6, 32); }
    CImage* GetWindowSurface() override { return &mSurface; }
    CImage mSurface;
};

CImage Filled(int width, int height, DWORD colour)
{
    CImage image;
    image.Create(width, height, 32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, colour);
    return image;
}

// The painted pixels of the surface as rows of '#' and '.'.
std::string Painted(const CImage& surface)
{
    std::string rows;
    for (int y = 0; y < surface.GetHeight(); ++y) {
        // Any non-zero value counts as painted, so sources need a non-zero colour and the surface
        // must start out as zeros.
        for (int x = 0; x < surface.GetWidth(); ++x)
            rows += surface.GetPixel(x, y) != 0 ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

TEST(CImageTest, CreateRefusesOtherDepthsAndSizes)
{
    struct Case {
        int width, height, bpp;
        bool made;
    };
    // Only 32 bits per pixel is accepted, and zero, negative or too large sizes are refused.
    // INT_MAX by INT_MAX would overflow an int if multiplied, so the sides have to be checked
    // before any product is formed.
    for (const Case& c : {Case{4, 3, 32, true}, Case{4, 3, 24, false}, Case{0, 3, 32, false}, Case{4, -1, 32, false},
                          Case{16385, 1, 32, false}, Case{INT_MAX, INT_MAX, 32, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "x" + std::to_string(c.bpp));
        CImage image;
        EXPECT_EQ(image.Create(c.width, c.height, c.bpp) != FALSE, c.made);
        EXPECT_EQ(image.IsNull(), !c.made);
    }
    CImage image;
    image.Create(2, 2, 32);
    // Writes outside the image are ignored, and a read outside it gives 0.
    image.SetPixel(5, 0, 1);
    image.SetPixel(-1, 0, 1);
    EXPECT_EQ(image.GetPixel(5, 0), 0u);
    image.Destroy();
    EXPECT_TRUE(image.IsNull());
}

TEST(CPaintDCTest, CopiesOnlyInsideClipBoxSurfaceAndSource)
{
    struct Case {
        const char* name;
        CRect invalid;
        int x, y, width, height, srcX, srcY;
        int sourceWidth, sourceHeight;
        const char* painted;
    };
    // The painted area is the overlap of the clip box, the surface, the target rectangle and the
    // source. Right and bottom edges are exclusive, so {2, 1, 5, 3} paints columns 2 to 4 in rows
    // 1 and 2. With srcX -3, column x reads source column x - 3, so a source 4 wide fills columns
    // 3 to 6. The extreme case would overflow int sums and must paint nothing.
    const Case cases[] = {
        {"inside", {2, 1, 5, 3}, 0, 0, 8, 6, 0, 0, 8, 6,
         "........\n..###...\n..###...\n........\n........\n........\n"},
        {"past the window's edge", {6, 4, 100, 100}, 0, 0, 100, 100, 0, 0, 100, 100,
         "........\n........\n........\n........\n......##\n......##\n"},
        {"source smaller than the area", {0, 0, 8, 6}, 1, 1, 8, 6, 0, 0, 2, 2,
         "........\n.##.....\n.##.....\n........\n........\n........\n"},
        {"source offset outside", {0, 0, 8, 6}, 0, 0, 8, 6, -3, 0, 4, 1,
         "...####.\n........\n........\n........\n........\n........\n"},
        {"extreme positions", {0, 0, 8, 6}, INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MAX, 4, 4,
         "........\n........\n........\n........\n........\n........\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceWindow window;
        // This has to come before the CPaintDC is made, since the context takes its clip box from
        // the window's update area.
        window.InvalidateRect(&c.invalid);
        CPaintDC dc(&window);
        // Success is reported even when the overlap is empty, as in the extreme case.
        EXPECT_TRUE(dc.BitBlt(c.x, c.y, c.width, c.height, Filled(c.sourceWidth, c.sourceHeight, 0xFF123456u), c.srcX,
                              c.srcY));
        EXPECT_EQ(Painted(window.mSurface), c.painted);
    }
}

TEST(CPaintDCTest, TakesTheUpdateAreaOnce)
{
    SurfaceWindow window;
    const CRect a(1, 1, 2, 2);
    const CRect b(4, 3, 6, 5);
    window.InvalidateRect(&a);
    window.InvalidateRect(&b);
    CRect clip;
    {
        CPaintDC dc(&window);
        dc.GetClipBox(&clip);
    }
    // Two invalid rectangles merge into the smallest box around both: (1, 1, 2, 2) and (4, 3, 6,
    // 5) give (1, 1, 6, 5), including pixels that neither contained.
    EXPECT_EQ(clip.left, 1);
    EXPECT_EQ(clip.top, 1);
    EXPECT_EQ(clip.right, 6);
    EXPECT_EQ(clip.bottom, 5);
    // The first context used up the update area, so a second one gets an empty clip box until
    // something is invalidated again.
    CPaintDC again(&window);
    again.GetClipBox(&clip);
    EXPECT_TRUE(clip.IsRectEmpty());

    // A null rectangle invalidates the whole window, here the 8 by 6 of its surface.
    window.InvalidateRect(nullptr);
    CPaintDC whole(&window);
    whole.GetClipBox(&clip);
    EXPECT_EQ(clip.Width(), 8);
    EXPECT_EQ(clip.Height(), 6);

    CWnd plain;
    CPaintDC none(&plain);
    EXPECT_FALSE(none.BitBlt(0, 0, 1, 1, Filled(1, 1, 1), 0, 0)) << "a window without a surface";
}

}  // namespace
