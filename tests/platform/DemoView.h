// A small demo of the platform for its tests (not part of the client): a dialog holding a view that
// loads test images, draws them with every drawImage overload, clips, writes text, has platform
// buttons (one on the layer pass), arms timers and turns a click into a message, a send and a
// sound.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/CGameFrameApp.h"
#include "platform/CGameFrameDlg.h"
#include "platform/CGameFrameView.h"
#include "platform/CZRKGameFrameView.h"
#include "platform/ZRKHgeButton.h"
#include "platform/ZRKHgeFont.h"
#include "platform/ZRKHgeImage.h"

namespace demo {

// Message that the view's button sends to the dialog, and what the dialog does with it.
constexpr UINT kMsgButton = WM_USER + 1;
constexpr WORD kSubButton = 23;
constexpr WORD kMainGame = 100;
constexpr int kButtonId = 250;
constexpr int kLayerButtonId = 251;
constexpr char kSoundPath[] = "demo/click.wav";

// Writes the demo's images and sound into dir/demo/; false when a file cannot be written.
bool WritePack(const std::string& dir);

class DemoView : public CZRKGameFrameView {
public:
    void InitResource() override;
    void draw(gcn::Graphics* graphics) override;
    void drawExLayer(gcn::Graphics* graphics) override;
    void OnCommand(int id) override;
    void OnTimer(unsigned id) override;

    std::vector<int> commands;
    std::vector<std::pair<unsigned, unsigned>> timers;  // (id, time fired)
    ZRKHgeButton* button = nullptr;
    ZRKHgeButton* layerButton = nullptr;

private:
    ZRKHgeImage* mTwo = nullptr;       // 20 x 20: left half red, right half green
    ZRKHgeImage* mCentred = nullptr;   // the same file, hot spot at its centre
    ZRKHgeImage* mFaded = nullptr;     // the same file at half opacity
    ZRKHgeImage* mWhite = nullptr;     // 10 x 10 white, tinted green
    ZRKHgeImage* mDigits = nullptr;    // ten cells 4 x 6
    ZRKHgeFont* mFont = nullptr;
};

class DemoDialog : public CGameFrameDlg {
public:
    DemoDialog();
    ~DemoDialog() override;

    bool OnGameMessage(WORD subCommand, const void* data, WORD size) override;
    bool OnGameSceneMessage(BYTE gameStatus, DWORD reserved, const void* data, WORD size) override;
    bool OnEventTimer(DWORD reserved, UINT elapse, UINT timerId) override;
    void OnNetClose() override { ++netCloses; }

    DemoView view;
    int netCloses = 0;
    std::vector<WORD> gameMessages;
    std::vector<std::pair<BYTE, WORD>> sceneMessages;    // (status, size)
    std::vector<std::pair<UINT, UINT>> clockMessages;    // (seconds left, timer id)

protected:
    LRESULT OnButton(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    CGameFrameView mLegacyView;
};

class DemoApp : public CGameFrameApp {
public:
    CGameFrameDlg* CreateGameFrameDlg() override { return new DemoDialog(); }
};

}  // namespace demo
