/*
 * Builds a small set of test assets and a view and dialog that use them, so that tests can check
 * drawing, input, timers and sound without the game's own files. WritePack has to run first,
 * because InitResource loads the images by the paths written there. A button press reaches the
 * view's OnCommand, which records it and sends a message to the main window; the dialog's OnButton
 * answers that with a network send and a sound. The other dialog handlers only record what they
 * receive, for the tests to read back.
 */
#include "DemoView.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <sys/stat.h>

#include "platform/Afx.h"
#include "platform/CGlobalUnits.h"
#include "platform/hge.h"

namespace demo {

namespace {

// Fills a w x h surface cell by cell (cell width cw) with the colours given, and saves it as PNG.
bool SaveStrip(const std::string& file, int cw, int h, const std::vector<Uint32>& colours)
{
    // The width follows from the number of colours: ten digit cells of 4 pixels make an image 40
    // wide.
    const int w = cw * static_cast<int>(colours.size());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return false;
    }
    for (size_t i = 0; i < colours.size(); ++i) {
        const SDL_Rect cell = {static_cast<int>(i) * cw, 0, cw, h};
        SDL_FillRect(surface, &cell, colours[i]);
    }
    // The result is kept in a variable so that the surface can be freed whether or not the save
    // worked.
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool SaveTone(const std::string& file)
{
    // A short WAV tone, written by hand: 16-bit mono, 8 kHz, 0.1 s.
    const int samples = 800;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, out); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, out); };
    std::fwrite("RIFF", 1, 4, out);
    // The RIFF size leaves out the first 8 bytes of the file. That is 36 bytes of remaining header
    // plus 1600 of samples, 1636 in all.
    u32(36 + samples * 2);
    std::fwrite("WAVEfmt ", 1, 8, out);
    u32(16);
    // Format 1 is plain PCM and the next 1 is the channel count. At 2 bytes a sample, 8000 samples
    // a second give the 16000 bytes a second written below.
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, out);
    u32(samples * 2);
    for (int i = 0; i < samples; ++i) {
        // Goes through a signed type first, because converting a negative floating-point value
        // directly to an unsigned one is undefined. The peak of 8000 fits well within 16 bits.
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.3))));
    }
    // Buffered data may only reach the disk on closing, so the result of fclose is part of the
    // answer.
    return std::fclose(out) == 0;
}

}  // namespace

bool WritePack(const std::string& dir)
{
    const std::string folder = dir + "/demo";
    // The result is not looked at, since the folder may already exist. If it could not be made,
    // the first save below fails and reports it.
    mkdir(folder.c_str(), 0755);
    std::vector<Uint32> digits;
    for (Uint32 i = 0; i < 10; ++i) {
        // Gives each digit its own colour, so a test can tell from a pixel which one was drawn.
        // Red rises and blue falls by 20 a step: digit 0 is FF0080FF and digit 9 is FFB4804B.
        digits.push_back(0xFF000000 | (i * 20) << 16 | 0x80 << 8 | (255 - i * 20));
    }
    return SaveStrip(folder + "/two.png", 10, 20, {0xFFFF0000, 0xFF00FF00}) &&
           SaveStrip(folder + "/white.png", 10, 10, {0xFFFFFFFF}) && SaveStrip(folder + "/digits.png", 4, 6, digits) &&
           SaveStrip(folder + "/button.png", 10, 10, {0xFF0000FF, 0xFFFFFF00, 0xFFFF00FF, 0xFF808080}) &&
           SaveTone(folder + "/click.wav");
}

// Loads the same file three times because the hot spot and the opacity belong to the image object,
// and changing them on a shared one would alter the plain drawing too.
void DemoView::InitResource()
{
    mTwo = new ZRKHgeImage("demo/two.png", true);
    mCentred = new ZRKHgeImage("demo/two.png", true);
    mCentred->SetCenterHotSpot();
    mFaded = new ZRKHgeImage("demo/two.png", true);
    mFaded->SetAlpha(0.5f);
    mWhite = new ZRKHgeImage("demo/white.png", true);
    mWhite->getSprite()->SetColor(0xFF00FF00);
    mDigits = new ZRKHgeImage("demo/digits.png", true);
    mFont = new ZRKHgeFont("宋体", 24, 0, 0, 0);
    mFont->SetColor(gcn::Color(255, 255, 0, 255));
    button = new ZRKHgeButton(this, kButtonId, "demo/button.png", 600, 400, true);
    layerButton = new ZRKHgeButton(this, kLayerButtonId, "demo/button.png", 700, 400, true);
    // Moves this button to the layer pass, while the other one stays in the normal pass.
    layerButton->setLayer(1);
    // Two timers with different intervals, so the recorded ids and times show that each one keeps
    // its own pace.
    SetTimer(1, 100);
    SetTimer(2, 50);
}

// Each item has its own place on the screen, so a test can check one pixel without another drawing
// getting in the way. The base class draws last, so whatever it paints lies on top.
void DemoView::draw(gcn::Graphics* g)
{
    g->drawImage(mTwo, 10, 10, 1);
    g->drawImage(mTwo, 100.0f, 10.0f, 10, 20, 10, 0, 1);
    g->drawImage(mCentred, 200.0f, 40.0f, 0.0f, 2.0f, 2.0f);
    g->drawImage(mCentred, 300.0f, 40.0f, static_cast<float>(M_PI), 1.0f, 1.0f);
    g->drawImage(mTwo, 400.0f, 10.0f, 10, 20, 0, 0, 3.0f, 1.0f);
    g->drawImage(mTwo, 500.0f, 10.0f, 10, 20, 10, 0, 0.0f, 2.0f, 2.0f);
    g->drawImage(mFaded, 600, 10, 1);
    g->drawImage(mWhite, 650, 10, 1);
    CGlobalUnits::DrawNumImg(g, 700, 10, 305, mDigits, 10, false, false, 0, false, 1.0f, false, 10);

    // The image is 20 x 20 and the area 10 x 10, so part of it must be cut off. Each push needs
    // its pop, or the drawing after it would stay clipped.
    g->pushClipArea(gcn::Rectangle(800, 10, 10, 10));
    g->drawImage(mTwo, 5, 5, 1);
    g->popClipArea();
    g->pushClipArea(gcn::Rectangle(850, 10, 10, 10), false);
    g->drawImage(mTwo, 5, 5, 1);
    g->popClipArea();

    mFont->drawString(g, "88", 900, 10);
    CZRKGameFrameView::draw(g);
}

void DemoView::drawExLayer(gcn::Graphics* g)
{
    g->setColor(gcn::Color(255, 255, 255, 255));
    g->fillRectangle(gcn::Rectangle(1000, 10, 10, 10));
}

// Records the id before sending, because SendMessage runs the dialog's handler before it returns.
// The main window has to exist by the time a button is pressed.
void DemoView::OnCommand(int id)
{
    commands.push_back(id);
    AfxGetMainWnd()->SendMessage(kMsgButton, static_cast<WPARAM>(id), 0);
}

void DemoView::OnTimer(unsigned id) { timers.emplace_back(id, timeGetTime()); }

BEGIN_MESSAGE_MAP(DemoDialog, CGameFrameDlg)
ON_MESSAGE(kMsgButton, OnButton)
END_MESSAGE_MAP()

DemoDialog::DemoDialog() : CGameFrameDlg(&mLegacyView), mLegacyView(true, 24) { SetZrkGameView(&view); }

DemoDialog::~DemoDialog() = default;

bool DemoDialog::OnGameMessage(WORD subCommand, const void*, WORD)
{
    gameMessages.push_back(subCommand);
    return true;
}

bool DemoDialog::OnGameSceneMessage(BYTE gameStatus, DWORD, const void*, WORD size)
{
    sceneMessages.emplace_back(gameStatus, size);
    return true;
}

bool DemoDialog::OnEventTimer(DWORD, UINT elapse, UINT timerId)
{
    clockMessages.emplace_back(elapse, timerId);
    return true;
}

// Narrows the id to 32 bits so that the data sent is 4 bytes long whatever the width of WPARAM.
// Pressing the first button sends the value 250.
LRESULT DemoDialog::OnButton(WPARAM wParam, LPARAM)
{
    const uint32_t id = static_cast<uint32_t>(wParam);
    SendData(kSubButton, &id, sizeof(id), kMainGame);
    PlayHgeGameSound(kSoundPath, false, 100, false);
    return 0;
}

}  // namespace demo
