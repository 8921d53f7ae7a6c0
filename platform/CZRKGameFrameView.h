// CZRKGameFrameView: the base of the game's views: a ZRKHgeWindow that the platform drives.
//
// For the view handed to CGameFrameDlg::SetZrkGameView, the Host places the view at (0, 0) with
// the logical screen's size (1280 x 720), makes it the top widget of guichan's gcn::Gui and calls,
// on the UI thread: InitResource once before the first frame; each frame the mouse-listener calls
// for that frame's input, then logic, then draw (whose base draws the children), the second
// drawing pass (drawLayerChildren) and drawExLayer; OnTimer for its timers; OnCommand(id) when a
// ZRKHgeButton inside it is clicked. Views that are not handed over (the scenes) get none of these
// calls: their owner calls them. The base implementations below do what their comment says and no
// more; the mouse-listener calls do nothing (no window dragging).
#pragma once

#include <guichan/actionlistener.hpp>

#include "platform/IGameFrameView.h"
#include "platform/WinTypes.h"
#include "platform/ZRKHgeWindow.h"

class CZRKGameFrameView : public ZRKHgeWindow, public gcn::ActionListener, public IGameFrameView {
public:
    CZRKGameFrameView();
    ~CZRKGameFrameView() override;

    // Draws the children (the first drawing pass).
    void draw(gcn::Graphics* graphics) override;
    // The children's logic and this window's animations.
    void logic() override;
    // A platform button with this command id was clicked; nothing here.
    virtual void OnCommand(int id);
    void OnTimer(unsigned id) override;
    // Drawn after both drawing passes, in view coordinates; nothing here.
    virtual void drawExLayer(gcn::Graphics* graphics);
    // Called once before the first frame, when the engine exists; nothing here.
    virtual void InitResource();
    virtual void FrameViewHook1();
    virtual void FrameViewHook2();
    virtual DWORD FrameViewHook3();

    // Inherited from gcn::MouseListener (through gcn::Window): nothing here.
    void mouseEntered(gcn::MouseEvent& mouseEvent) override;
    void mouseExited(gcn::MouseEvent& mouseEvent) override;
    void mousePressed(gcn::MouseEvent& mouseEvent) override;
    void mouseReleased(gcn::MouseEvent& mouseEvent) override;
    void mouseClicked(gcn::MouseEvent& mouseEvent) override;
    void mouseWheelMovedUp(gcn::MouseEvent& mouseEvent) override;
    void mouseWheelMovedDown(gcn::MouseEvent& mouseEvent) override;
    void mouseMoved(gcn::MouseEvent& mouseEvent) override;
    void mouseDragged(gcn::MouseEvent& mouseEvent) override;

    // Inherited from gcn::ActionListener: a ZRKHgeButton's click becomes OnCommand(its id).
    void action(const gcn::ActionEvent& actionEvent) override;

    // Inherited from IUnknownEx
    bool IsValid() override;
    // The view is owned by its holder: nothing happens.
    void Release() override;
    void* QueryInterface(const char* interfaceName, DWORD version) override;
};
