#pragma once

#include <vector>

#include "platform/WinTypes.h"
#include "platform/ZRKHgeWindow.h"

namespace gcn {
class Graphics;
}

// A counter window: a platform window that keeps a count and a flag and draws nothing. Nothing in
// the game creates it.
class CGameCountView : public ZRKHgeWindow {
public:
    CGameCountView();
    ~CGameCountView() override;

    // Inherited from ZRKHgeWindow: draws nothing, not even children.
    void draw(gcn::Graphics* graphics) override;
    // A command sent to the window; nothing happens.
    virtual void OnCommand(int id);

    // Adds amount to the count.
    void AddCount(int amount);
    // The count back to 0.
    void ResetCount();
    void SetFlag(bool flag);
    // Both accept a value and do nothing.
    void CountViewHook1(DWORD value);
    void CountViewHook2(DWORD value);

    int GetCount() const { return mCount; }
    bool GetFlag() const { return mFlag; }

private:
    // Does nothing; the constructor calls it.
    void Init();

    std::vector<BYTE> mData;
    int mValue;
    int mCount;
    bool mFlag;
};

// Takes nothing and returns 0.
int CountViewHook();
