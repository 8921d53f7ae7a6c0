// ZRKHgeButton: the framework's push button, a child widget of a view.
//
// Its image (a path relative to the resource folder) is a horizontal strip of four equal frames:
// normal, hover, pressed, disabled; the button takes the size of one frame and is added to the
// container at (x, y). A click (press and release of the left button over it, as for any
// gcn::Button) calls OnCommand(id) of the nearest CZRKGameFrameView among the container and its
// parents. A disabled or hidden button gets no mouse events. Created with new and never deleted
// by the client: the Host frees it at shut-down.
#pragma once

#include <string>

#include <guichan/widgets/button.hpp>

#include "platform/HGEImage.h"

namespace gcn {
class Container;
}

class ZRKHgeButton : public gcn::Button {
public:
    // The flag is accepted and has no effect.
    ZRKHgeButton(gcn::Container* container, int id, const std::string& path, int x, int y, bool flag);
    ~ZRKHgeButton() override;

    int GetCommandId() const { return mCommandId; }

    // Inherited from gcn::Button: the frame of the current state.
    void draw(gcn::Graphics* graphics) override;

private:
    gcn::HGEImage mImage;
    int mCommandId;
};
