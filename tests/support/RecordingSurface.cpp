/*
 * Each drawImage overload here passes through Image, which tags the new Drawn entry with its form,
 * while DrawFontText builds the entries for texts. Both copy the top of the clip stack kept by
 * gcn::Graphics, so a later push or pop leaves older entries as they were. The query methods scan
 * drawn from front to back and change nothing, so what they report follows the order of the
 * drawing calls.
 */
#include "tests/support/RecordingSurface.h"

std::vector<RecordingSurface::Drawn> RecordingSurface::Of(const gcn::Image* image) const
{
    std::vector<Drawn> found;
    for (const Drawn& d : drawn) {
        // A text entry has a null image, so without the IsText test a null argument would match
        // every text.
        if (d.image == image && !d.IsText())
            found.push_back(d);
    }
    return found;
}

// To walk through all drawings of an image, pass the last result plus one as from. It is used as
// an index unchecked, so it must not be negative; a value at or past the end gives -1.
int RecordingSurface::IndexOf(const gcn::Image* image, int from) const
{
    for (int i = from; i < static_cast<int>(drawn.size()); ++i) {
        if (drawn[i].image == image && !drawn[i].IsText())
            return i;
    }
    return -1;
}

std::vector<RecordingSurface::Drawn> RecordingSurface::Texts() const
{
    std::vector<Drawn> found;
    for (const Drawn& d : drawn) {
        if (d.IsText())
            found.push_back(d);
    }
    return found;
}

int RecordingSurface::IndexOfText(std::string_view text, int from) const
{
    for (int i = from; i < static_cast<int>(drawn.size()); ++i) {
        if (drawn[i].IsText() && drawn[i].text == text)
            return i;
    }
    return -1;
}

// The pointer leads into drawn, so a later drawing call may reallocate the vector and leave it
// dangling.
const RecordingSurface::Drawn* RecordingSurface::Text(std::string_view text) const
{
    const int i = IndexOfText(text);
    return i < 0 ? nullptr : &drawn[i];
}

void RecordingSurface::DrawFontText(const ZRKHgeFont& font, std::string_view text, int x, int y)
{
    Drawn d;
    d.form = kText;
    d.font = &font;
    // Copied, because the view need not outlive this call; getWidth below measures the copy.
    d.text = std::string(text);
    d.color = font.GetColor();
    d.x = static_cast<float>(x);
    d.y = static_cast<float>(y);
    d.width = font.getWidth(d.text);
    d.height = font.getHeight();
    if (!mClipStack.empty())
        d.clip = mClipStack.top();
    drawn.push_back(std::move(d));
}

void RecordingSurface::Image(Form form, const gcn::Image* image, float x, float y, int srcX, int srcY, int width,
                             int height, float rotation, float scaleX, float scaleY)
{
    Drawn d;
    d.form = form;
    d.image = image;
    d.x = x;
    d.y = y;
    d.srcX = srcX;
    d.srcY = srcY;
    d.width = width;
    d.height = height;
    d.rotation = rotation;
    d.scaleX = scaleX;
    d.scaleY = scaleY;
    if (!mClipStack.empty())
        d.clip = mClipStack.top();
    drawn.push_back(std::move(d));
}

void RecordingSurface::drawImage(const gcn::Image* image, int srcX, int srcY, int dstX, int dstY, int width,
                                 int height)
{
    // This form takes the source before the destination, so the pairs change places here.
    Image(kGuichan, image, static_cast<float>(dstX), static_cast<float>(dstY), srcX, srcY, width, height, 0, 1, 1);
}

void RecordingSurface::drawImage(const gcn::Image* image, int x, int y, int)
{
    // No region is given, so the whole image is logged, which means image must not be null here.
    Image(kPoint, image, static_cast<float>(x), static_cast<float>(y), 0, 0, image->getWidth(), image->getHeight(), 0,
          1, 1);
}

void RecordingSurface::drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX,
                                 int srcY, int)
{
    Image(kRegion, image, x, y, srcX, srcY, width, height, 0, 1, 1);
}

void RecordingSurface::drawImage(const gcn::Image* image, float x, float y, float rotation, float scaleX,
                                 float scaleY)
{
    Image(kRotated, image, x, y, 0, 0, image->getWidth(), image->getHeight(), rotation, scaleX, scaleY);
}

void RecordingSurface::drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX,
                                 int srcY, float scaleX, float scaleY)
{
    Image(kRegionScaled, image, x, y, srcX, srcY, width, height, 0, scaleX, scaleY);
}

void RecordingSurface::drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX,
                                 int srcY, float rotation, float scaleX, float scaleY)
{
    Image(kRegionRotated, image, x, y, srcX, srcY, width, height, rotation, scaleX, scaleY);
}
