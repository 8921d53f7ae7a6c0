/*
 * Implements the windows, buttons and animations that sit on guichan and use the host's timers,
 * clock and object registry. A window runs its child widgets first and then its attached
 * animations; window and animation point at each other, and whichever is destroyed first cuts the
 * link. A button looks up the enclosing frame view when it is built, and the view turns the
 * button's action events into OnCommand calls. Buttons and animations are tracked in the registry,
 * so building one requires a host, while the destructors also cope when the host is already gone.
 */
#include <guichan/actionevent.hpp>
#include <guichan/widgets/container.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Afx.h"
#include "platform/CZRKGameFrameView.h"
#include "platform/IAnimationSink.h"
#include "platform/ZRKHgeAnimation.h"
#include "platform/ZRKHgeButton.h"
#include "platform/ZRKHgeWindow.h"
#include "platform/src/HostServices.h"

ZRKHgeWindow::ZRKHgeWindow()
{
    // Without title bar, padding and frame, a child at (0, 0) sits exactly in the window's corner.
    setTitleBarHeight(0);
    setPadding(0);
    setFrameSize(0);
    setMovable(false);
    setOpaque(false);
    setSize(platform::kScreenWidth, platform::kScreenHeight);
}

ZRKHgeWindow::~ZRKHgeWindow()
{
    // An animation may outlive its window; with the pointer cleared, its destructor does not call
    // DetachAnimation on a dead object.
    for (ZRKHgeAnimation* animation : mAnimations) {
        animation->mOwnerWindow = nullptr;
    }
    // Timers hold the bare window pointer, so none may remain once the window is gone.
    if (platform::Host* host = platform::Host::Get()) {
        host->Services().timers.KillAll(this);
    }
}

void ZRKHgeWindow::SetTimer(unsigned id, unsigned ms)
{
    platform::Host& host = platform::RequireHost("a window timer");
    host.Services().timers.Set(this, id, host.Now(), ms);
}

void ZRKHgeWindow::KillTimer(unsigned id)
{
    // With no host there is no timer to remove, so this does nothing, whereas SetTimer insists on
    // a host.
    if (platform::Host* host = platform::Host::Get()) {
        host->Services().timers.Kill(this, id);
    }
}

void ZRKHgeWindow::OnTimer(unsigned) {}

// Only the children are drawn, which leaves out the frame, background and title that gcn::Window
// would paint.
void ZRKHgeWindow::draw(gcn::Graphics* graphics) { drawChildren(graphics); }

void ZRKHgeWindow::logic()
{
    logicChildren();
    // By index: a sink may create or destroy animations.
    for (size_t i = 0; i < mAnimations.size(); ++i) {
        mAnimations[i]->logic();
    }
}

gcn::Rectangle ZRKHgeWindow::getChildrenArea() { return gcn::Rectangle(0, 0, getWidth(), getHeight()); }

void ZRKHgeWindow::add(gcn::Widget* widget) { gcn::Window::add(widget); }

void ZRKHgeWindow::add(gcn::Widget* widget, int x, int y) { gcn::Window::add(widget, x, y); }

void ZRKHgeWindow::AttachAnimation(ZRKHgeAnimation* animation) { mAnimations.push_back(animation); }

void ZRKHgeWindow::DetachAnimation(ZRKHgeAnimation* animation)
{
    mAnimations.erase(std::remove(mAnimations.begin(), mAnimations.end(), animation), mAnimations.end());
}

CZRKGameFrameView::CZRKGameFrameView() = default;

CZRKGameFrameView::~CZRKGameFrameView()
{
    platform::Host* host = platform::Host::Get();
    // Another view may have been installed since; only this view's own registration is withdrawn.
    if (host != nullptr && host->View() == this) {
        host->SetView(nullptr);
    }
}

void CZRKGameFrameView::draw(gcn::Graphics* graphics) { ZRKHgeWindow::draw(graphics); }

void CZRKGameFrameView::logic() { ZRKHgeWindow::logic(); }

// Does nothing here; action() calls it with the command id of the button that fired.
void CZRKGameFrameView::OnCommand(int) {}

void CZRKGameFrameView::OnTimer(unsigned) {}

void CZRKGameFrameView::drawExLayer(gcn::Graphics*) {}

void CZRKGameFrameView::InitResource() {}

void CZRKGameFrameView::FrameViewHook1() {}

void CZRKGameFrameView::FrameViewHook2() {}

DWORD CZRKGameFrameView::FrameViewHook3() { return 0; }

void CZRKGameFrameView::mouseEntered(gcn::MouseEvent&) {}
void CZRKGameFrameView::mouseExited(gcn::MouseEvent&) {}
void CZRKGameFrameView::mousePressed(gcn::MouseEvent&) {}
void CZRKGameFrameView::mouseReleased(gcn::MouseEvent&) {}
void CZRKGameFrameView::mouseClicked(gcn::MouseEvent&) {}
void CZRKGameFrameView::mouseWheelMovedUp(gcn::MouseEvent&) {}
void CZRKGameFrameView::mouseWheelMovedDown(gcn::MouseEvent&) {}
void CZRKGameFrameView::mouseMoved(gcn::MouseEvent&) {}
void CZRKGameFrameView::mouseDragged(gcn::MouseEvent&) {}

void CZRKGameFrameView::action(const gcn::ActionEvent& actionEvent)
{
    // Events whose source is missing or is not a ZRKHgeButton are ignored.
    if (const ZRKHgeButton* button = dynamic_cast<const ZRKHgeButton*>(actionEvent.getSource())) {
        OnCommand(button->GetCommandId());
    }
}

bool CZRKGameFrameView::IsValid() { return AfxIsValidAddress(this, sizeof(CZRKGameFrameView), TRUE) != FALSE; }

void CZRKGameFrameView::Release() {}

void* CZRKGameFrameView::QueryInterface(const char* interfaceName, DWORD)
{
    return QueryFrameViewInterface(interfaceName);
}

namespace {

// The strip of a platform button: normal, hover, pressed, disabled.
enum ButtonFrame { kFrameNormal, kFrameHover, kFramePressed, kFrameDisabled, kFrameCount };

}  // namespace

ZRKHgeButton::ZRKHgeButton(gcn::Container* container, int id, const std::string& path, int x, int y, bool)
    : mImage(path), mCommandId(id)
{
    // The registry holds an untyped pointer, so the deleter must cast back to exactly the type
    // that was passed in.
    platform::RequireHost("a button").Services().registry.Track(
        this, platform::ObjectRegistry::kWidget, [](void* button) { delete static_cast<ZRKHgeButton*>(button); });
    setFrameSize(0);
    // The image is a horizontal strip of four equal frames: a 200 by 30 image makes a 50 by 30
    // button.
    setSize(mImage.getWidth() / kFrameCount, mImage.getHeight());
    // The search starts at the container itself and stops at the nearest view. It runs only once,
    // so the container must already be inside its view, or the button gets no listener.
    for (gcn::Widget* widget = container; widget != nullptr; widget = widget->getParent()) {
        if (CZRKGameFrameView* view = dynamic_cast<CZRKGameFrameView*>(widget)) {
            addActionListener(view);
            break;
        }
    }
    if (container != nullptr) {
        container->add(this, x, y);
    } else {
        setPosition(x, y);
    }
}

ZRKHgeButton::~ZRKHgeButton()
{
    if (platform::Host* host = platform::Host::Get()) {
        host->Services().registry.Untrack(this);
    }
}

void ZRKHgeButton::draw(gcn::Graphics* graphics)
{
    // Disabled wins over pressed, and pressed over hover.
    const int frame = !isEnabled() ? kFrameDisabled : isPressed() ? kFramePressed : mHasMouse ? kFrameHover : kFrameNormal;
    const int width = mImage.getWidth() / kFrameCount;
    graphics->drawImage(&mImage, 0.0f, 0.0f, width, mImage.getHeight(), frame * width, 0, 1);
}

// Counts below 1 become 1, so the cell sizes never divide by zero, and an unusable fps becomes 0,
// which logic() treats as standing still. Members are initialised in declaration order, so mImage,
// mColumns and mRows must be declared before the cell sizes computed from them.
ZRKHgeAnimation::ZRKHgeAnimation(gcn::Container* parent, const std::string& path, int frames, int columns, int rows,
                                 int x, int y, float fps, bool)
    : mImage(path),
      mFrames(std::max(frames, 1)),
      mColumns(std::max(columns, 1)),
      mRows(std::max(rows, 1)),
      mCellWidth(mImage.getWidth() / mColumns),
      mCellHeight(mImage.getHeight() / mRows),
      mFps(std::isfinite(fps) && fps > 0.0f ? fps : 0.0f)
{
    platform::Host& host = platform::RequireHost("an animation");
    host.Services().registry.Track(this, platform::ObjectRegistry::kWidget,
                                   [](void* animation) { delete static_cast<ZRKHgeAnimation*>(animation); });
    mLastTime = host.Now();
    setSize(mCellWidth, mCellHeight);
    setPosition(x, y);
    // The animation is not added to the parent as a child widget. A ZRKHgeWindow drives its
    // logic() through the attached list; any other parent leaves the owner null.
    mOwnerWindow = dynamic_cast<ZRKHgeWindow*>(parent);
    if (mOwnerWindow != nullptr) {
        mOwnerWindow->AttachAnimation(this);
    }
}

ZRKHgeAnimation::~ZRKHgeAnimation()
{
    if (mOwnerWindow != nullptr) {
        mOwnerWindow->DetachAnimation(this);
    }
    if (platform::Host* host = platform::Host::Get()) {
        host->Services().registry.Untrack(this);
    }
}

void ZRKHgeAnimation::Play()
{
    mPlaying = true;
    mFrame = 0;
    mElapsed = 0.0f;
    // Time that went by before the start must not count towards the first frame.
    mLastTime = timeGetTime();
}

void ZRKHgeAnimation::Stop() { mPlaying = false; }

void ZRKHgeAnimation::SetRate(float scaleX, float scaleY)
{
    mScaleX = scaleX;
    mScaleY = scaleY;
}

void ZRKHgeAnimation::logic()
{
    const DWORD now = timeGetTime();
    // Unsigned subtraction survives the clock's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    const DWORD passed = now - mLastTime;
    // Updated even while stopped, so idle time does not pile up.
    mLastTime = now;
    if (!mPlaying || mFps <= 0.0f) {
        return;
    }
    const float period = 1.0f / mFps;
    mElapsed += static_cast<float>(passed) / 1000.0f;
    // With 4 frames at 10 fps the period is 0.1 s and the remainder is taken over 0.8 s, two full
    // loops, so one call reports at most two loop events.
    if (mMode == kAnimationLoop) {
        // A long pause shows where the loop would be, not every loop in between. An animation that
        // plays once keeps the whole time, so that a long pause still brings it to its end.
        mElapsed = std::fmod(mElapsed, period * static_cast<float>(mFrames) * 2.0f);
    }
    // mPlaying is tested on each step because a sink may stop the animation in the middle of
    // catching up.
    while (mPlaying && mElapsed >= period) {
        mElapsed -= period;
        if (++mFrame < mFrames) {
            continue;
        }
        if (mMode == kAnimationLoop) {
            mFrame = 0;
            if (mSink != nullptr) {
                mSink->OnAniSinkA(kAniEventLooped, static_cast<DWORD>(mFrames));
            }
        } else {
            mFrame = mFrames - 1;
            // The state is settled before the sink is called, so a sink that calls Play() restarts
            // the animation and is not overruled afterwards.
            mPlaying = false;
            if (mSink != nullptr) {
                mSink->OnAniSinkB(static_cast<DWORD>(mFrame));
            }
        }
    }
}

void ZRKHgeAnimation::draw(gcn::Graphics* graphics)
{
    // Frames run left to right, then down: with 4 columns, frame 5 is column 1 of row 1.
    const int column = mFrame % mColumns;
    const int row = mFrame / mColumns;
    // The position is added here, so the caller's origin must be that of the parent, not of the
    // animation.
    graphics->drawImage(&mImage, static_cast<float>(getX()), static_cast<float>(getY()), mCellWidth, mCellHeight,
                        column * mCellWidth, row * mCellHeight, mScaleX, mScaleY);
}
