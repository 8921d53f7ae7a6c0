#pragma once

// Test helpers for the betting table's logic.

#include "tests/view/ViewTestSupport.h"

namespace view_test {

// A surface that counts the image regions drawn on it.
class CountingGraphics : public NullGraphics {
public:
    using NullGraphics::drawImage;
    void drawImage(const gcn::Image*, int, int, int, int, int, int) override { ++images; }
    int images = 0;
};

// Whether an own button is shown: a hidden one draws nothing. Draws without input handling.
inline bool Shown(VLButton* button)
{
    CountingGraphics graphics;
    button->Draw(&graphics, false);
    return graphics.images > 0;
}

}  // namespace view_test
