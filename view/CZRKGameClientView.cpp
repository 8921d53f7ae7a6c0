#include "view/CZRKGameClientView.h"

#include <cstring>

#include "platform/Afx.h"
#include "uikit/VLButton.h"
#include "uikit/VLImage.h"

namespace {

// The player's name until the scene record gives the real one.
constexpr char kDefaultPlayerName[] = "最标准的七个字";
static_assert(sizeof(kDefaultPlayerName) <= 32, "the default name fits mPlayerName");

}  // namespace

CZRKGameClientView::CZRKGameClientView()
{
    std::memcpy(mPlayerName, kDefaultPlayerName, sizeof(kDefaultPlayerName));
}

// The drawable objects are the platform's to free at shut-down, except the view's own elements,
// which the view owns (the creation interface hands them over).
CZRKGameClientView::~CZRKGameClientView()
{
    mDrawHistory.clear();
    mChaseRecords.clear();
    for (VLButton* button : mComboTypeButtons)
        delete button;
    for (VLButton* button : mChaseRowButtons)
        delete button;
    for (VLButton* button : {mChasePrevButton, mChaseNextButton, mChaseCloseButton, mChaseDetailCloseButton,
                             mChaseAddButton, mPopupOkButton})
        delete button;
    for (VLImage* image : {mDoingBlueImage, mDoingYellowImage, mChasePanelImage, mChaseDetailImage, mGameTimeLabel,
                           mColonImage, mLineImage})
        delete image;
}

void CZRKGameClientView::drawExLayer(gcn::Graphics* graphics)
{
    CZRKGameFrameView::drawExLayer(graphics);
}

void CZRKGameClientView::FrameViewHook1() {}

void CZRKGameClientView::FrameViewHook2() {}

DWORD CZRKGameClientView::FrameViewHook3()
{
    return 0;
}

void CZRKGameClientView::ClientViewHook() {}

bool CZRKGameClientView::IsValid()
{
    return AfxIsValidAddress(this, sizeof(*this), TRUE) != FALSE;
}

void CZRKGameClientView::OnAniSinkA(DWORD, DWORD) {}

void CZRKGameClientView::OnAniSinkB(DWORD) {}

void CZRKGameClientView::OnBtnDraw(DWORD, DWORD) {}
