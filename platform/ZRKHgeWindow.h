// ZRKHgeWindow: the framework's window: a gcn::Window without title bar, frame or padding, whose
// children area is the whole window, with numbered one-shot timers.
//
// SetTimer(id, ms) arms timer id of this window; about ms milliseconds later (on the platform
// clock) the Host calls OnTimer(id) once on the UI thread, between frames' input and logic. Arming
// an armed id restarts it; KillTimer stops it. Due timers fire in due order, ties in arming order.
// Destroying the window kills its timers. Needs a running platform Host for timers (asserted).
//
// draw draws the children (the first drawing pass) and nothing else; logic runs the children's
// logic and advances the animations created with this window as parent (ZRKHgeAnimation).
#pragma once

#include <vector>

#include <guichan/widgets/window.hpp>

class ZRKHgeAnimation;
namespace platform {
class Host;
}

class ZRKHgeWindow : public gcn::Window {
public:
    ZRKHgeWindow();
    ~ZRKHgeWindow() override;

    void SetTimer(unsigned id, unsigned ms);
    void KillTimer(unsigned id);
    // A timer of this window fired; does nothing here.
    virtual void OnTimer(unsigned id);

    // Inherited from gcn::Window
    void draw(gcn::Graphics* graphics) override;
    void logic() override;
    gcn::Rectangle getChildrenArea() override;
    void add(gcn::Widget* widget) override;
    void add(gcn::Widget* widget, int x, int y) override;

private:
    friend class ZRKHgeAnimation;
    // The Host runs the second drawing pass.
    friend class platform::Host;
    void AttachAnimation(ZRKHgeAnimation* animation);
    void DetachAnimation(ZRKHgeAnimation* animation);

    std::vector<ZRKHgeAnimation*> mAnimations;  // not owned
};
