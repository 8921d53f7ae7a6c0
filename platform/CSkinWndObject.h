// CSkinWndObject: the skin library's interface of a skinned window: it paints its own frame.
//
// A skinned window draws its frame and title bar with DrawSkin before its controls, in its own
// coordinates. Drawing changes nothing.
#pragma once

namespace gcn {
class Graphics;
}

class CSkinWndObject {
public:
    virtual ~CSkinWndObject() = default;

    // The frame, the title bar with the window's title and the client area's background.
    virtual void DrawSkin(gcn::Graphics* graphics) = 0;
};
