// CGlobalUnits: the framework's global helpers for sound and digit images.
#pragma once

#include "platform/WinTypes.h"

namespace gcn {
class Graphics;
}
class ZRKHgeImage;

class CGlobalUnits {
public:
    // Plays a sound file (relative path) on the running Host; see CGameFrameDlg::PlayHgeGameSound.
    static DWORD PlayHgeSound(const char* path, bool loop, int volume, bool flag);

    // Draws value in the given radix (2..cells) with digits taken from image, a horizontal strip of
    // cells equal cells holding the digits 0, 1, 2, ...; the leftmost digit at (x, y) through the
    // region-scaled drawImage (so the image's hot spot applies), the next one cell width times scale
    // further right. A negative value draws its magnitude. The boolean and spacing arguments are
    // accepted and have no effect. Returns the width drawn (0 when nothing can be drawn: no image,
    // an empty image, cells below 1 or a radix outside 2..cells).
    static int DrawNumImg(gcn::Graphics* graphics, int x, int y, long long value, ZRKHgeImage* image,
                          int cells, bool flag1, bool flag2, int spacing, bool flag3, float scale,
                          bool flag4, int radix);
};
