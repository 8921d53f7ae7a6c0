/*
 * Draws a button from one strip image and turns mouse clicks on it into a command message to the
 * main window. Each Draw of a visible button can first run the input step, which tests the mouse
 * against mRect and updates mState and mPressed; mState then picks the strip column shown. The
 * button's size is taken from the loaded image, so the image must exist before Init runs.
 * Disabling stops the input step but not the drawing.
 */
#include "uikit/VLButton.h"

#include <guichan/graphics.hpp>

#include "platform/Afx.h"
#include "platform/ZRKHgeImage.h"
#include "platform/hge.h"

namespace {

constexpr int kFrameCount = 4;

}  // namespace

VLButton::VLButton(const char* imagePath, int commandId, int x, int y)
    : mImage(new ZRKHgeImage(imagePath, true)),
      mImageWidth(0),
      mImageHeight(0),
      mRect(x, y, 0, 0),
      mState(BUTTON_NORMAL),
      mHge(nullptr),
      mCenterHotSpot(false),
      mPressed(false),
      mCommandId(commandId),
      mVisible(true),
      mEnabled(true),
      mScaleX(1.0f),
      mScaleY(1.0f),
      mAlpha(1.0f)
{
    Init();
}

// The image stays with the platform, which frees it at shut-down.
VLButton::~VLButton() = default;

void VLButton::Init()
{
    mState = BUTTON_NORMAL;
    mImageWidth = mImage->getWidth();
    mImageHeight = mImage->getHeight();
    // Integer division: a strip 403 pixels wide gives frames of 100, and its last 3 pixels are not
    // shown.
    mRect.width = mImageWidth / kFrameCount;
    mRect.height = mImageHeight;
    mHge = hgeCreate(HGE_VERSION);
    mPressed = false;
    mVisible = true;
    mEnabled = true;
    mScaleX = 1.0f;
    mScaleY = 1.0f;
    mAlpha = 1.0f;
}

void VLButton::Draw(gcn::Graphics* graphics, bool handleInput)
{
    if (!mVisible)
        return;
    // Input comes before drawing so that the picture shows the state found in this same call.
    if (handleInput)
        UpdateInput();
    const int frameWidth = mImageWidth / kFrameCount;
    graphics->drawImage(mImage, static_cast<float>(mRect.x), static_cast<float>(mRect.y), frameWidth,
                        mImageHeight, mState * frameWidth, 0, mScaleX, mScaleY);
}

void VLButton::UpdateInput()
{
    // Without an engine (no platform running) there is no input to read.
    if (!mEnabled || mHge == nullptr)
        return;
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    mHge->Input_GetMousePos(&mouseX, &mouseY);
    const bool inside = mRect.isPointInRect(static_cast<int>(mouseX), static_cast<int>(mouseY));

    // A held press keeps its state: dragging off the button leaves it drawn as pressed until the
    // release.
    if (!mPressed)
        mState = inside ? BUTTON_HOVER : BUTTON_NORMAL;
    if (mHge->Input_KeyDown(HGEK_LBUTTON) && inside)
        mPressed = true;
    if (mHge->Input_KeyUp(HGEK_LBUTTON) && mPressed) {
        // Cleared before the message goes out, so the check after it cannot overwrite a state the
        // handler has set, such as disabled.
        mPressed = false;
        mState = BUTTON_NORMAL;
        // The handler runs now and may hide or disable this button before the step goes on.
        if (CWnd* mainWindow = AfxGetMainWnd())
            mainWindow->SendMessage(static_cast<UINT>(mCommandId), 0, 0);
    }
    if (mPressed && inside)
        mState = BUTTON_PRESSED;
}

void VLButton::SetVisible(bool visible)
{
    if (mVisible != visible)
        mVisible = visible;
}

void VLButton::SetEnabled(bool enabled)
{
    // Without this return, enabling an already enabled button would drop its hover or pressed
    // state.
    if (mEnabled == enabled)
        return;
    mEnabled = enabled;
    mState = enabled ? BUTTON_NORMAL : BUTTON_DISABLED;
}

bool VLButton::IsEnabled() const
{
    return mEnabled;
}

void VLButton::SetPosition(int x, int y)
{
    SetX(x);
    SetY(y);
}

void VLButton::SetX(int x)
{
    if (mRect.x != x)
        mRect.x = x;
}

void VLButton::SetY(int y)
{
    if (mRect.y != y)
        mRect.y = y;
}

void VLButton::SetAlpha(float alpha)
{
    if (mAlpha == alpha)
        return;
    mAlpha = alpha;
    mImage->SetAlpha(alpha);
}

void VLButton::SetCenterHotSpot(bool center)
{
    if (mCenterHotSpot == center)
        return;
    mCenterHotSpot = center;
    if (center)
        mImage->SetHotSpot(static_cast<float>(mRect.width / 2), static_cast<float>(mRect.height / 2));
    else
        mImage->SetHotSpot(0.0f, 0.0f);
}
