/*
 * The count and the flag change after construction only through AddCount, ResetCount and SetFlag;
 * the other methods have empty bodies.
 */
#include "shell/CGameCountView.h"

CGameCountView::CGameCountView() : mData(), mValue(0), mCount(0), mFlag(false)
{
    Init();
}

CGameCountView::~CGameCountView() = default;

void CGameCountView::Init() {}

void CGameCountView::draw(gcn::Graphics*) {}

void CGameCountView::OnCommand(int) {}

// INT_MAX plus 1 gives INT_MIN, and a negative amount counts down.
void CGameCountView::AddCount(int amount)
{
    // Wrapping as the platform's 32-bit counters do, never overflowing.
    mCount = static_cast<int>(static_cast<unsigned>(mCount) + static_cast<unsigned>(amount));
}

// The flag keeps its value.
void CGameCountView::ResetCount()
{
    mCount = 0;
}

void CGameCountView::SetFlag(bool flag)
{
    mFlag = flag;
}

void CGameCountView::CountViewHook1(DWORD) {}

void CGameCountView::CountViewHook2(DWORD) {}

int CountViewHook()
{
    return 0;
}
