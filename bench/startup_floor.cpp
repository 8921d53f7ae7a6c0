// The floor of the client's start-up: what any program showing the table's first frame must do,
// and nothing else. The same libraries as zelvaran (linked the same way), SDL's video with the
// same renderer, SDL_image and SDL_ttf started, the program's fontconfig configuration loaded and
// the CJK face matched, that face opened at the table's six sizes, 22 texts rendered and drawn,
// one frame shown, everything closed again. client_bench times it beside zelvaran.
//
//     startup_floor [--headless]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/src/FontConfig.h"

namespace {

// One font to open: face is the family name handed to fontconfig matching, and an entry's position
// in kSizes decides which texts are drawn with it.
struct Size {
    const char* face;
    int points;
    bool bold;
};

// The table's faces and sizes.
constexpr Size kSizes[] = {{"宋体", 18, true}, {"宋体", 14, false}, {"宋体", 15, false},
                           {"宋体", 12, false}, {"宋体", 18, false}, {"微软雅黑", 16, false}};

// UTF-8 text, as TTF_RenderUTF8_Blended expects; the length 22 is repeated as the bound of the
// rendering loop in main, so the two change together.
constexpr const char* kTexts[22] = {
    "期号", "状态", "比赛进行中", "开奖时间 9:04-23:57", "本期", "投注剩余", "秒", "下注记录", "往期开奖",
    "期数", "投注内容", "投注情况", "中奖情况", "昵称:最标准的七个字", "80000", "5000", "当前投注",
    "当前赔率: 0", "最大收益:0", "下注", "注", "*1注 = 10000金,下注后所持金币不得低于20000"};

}  // namespace

int main(int argc, char** argv)
{
    const bool headless = argc > 1 && std::strcmp(argv[1], "--headless") == 0;
    // Has to come before SDL_Init, which picks the video driver; the final 1 replaces a value
    // already in the environment.
    if (headless)
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "startup_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* offscreen = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Headless drawing goes into a plain memory surface through the software renderer, so window
    // stays null to the end.
    if (headless) {
        offscreen = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
        renderer = offscreen != nullptr ? SDL_CreateSoftwareRenderer(offscreen) : nullptr;
    } else {
        // The error_code overload does not throw; a failed lookup counts as no device and leads to
        // software rendering.
        std::error_code noDevice;
        if (!std::filesystem::exists("/dev/dri", noDevice)) {
            // Default priority lets a value set in the environment win over these two hints.
            SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        }
        window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_SHOWN);
        renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    }
    // One check serves both branches, since a failed surface or window also leaves renderer null.
    if (renderer == nullptr) {
        std::fprintf(stderr, "startup_floor: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();
    FcConfig* config = platform::LoadFontConfig();

    std::vector<TTF_Font*> fonts;
    for (const Size& size : kSizes) {
        std::string file;
        int index = 0;
        bool halfWidth = false;
        if (!platform::FindFace(config, size.face, file, index, halfWidth)) {
            std::fprintf(stderr, "startup_floor: no face for %s\n", size.face);
            return 1;
        }
        // index selects the face inside a collection file, which can hold several.
        TTF_Font* font = TTF_OpenFontIndex(file.c_str(), size.points, index);
        if (font == nullptr) {
            std::fprintf(stderr, "startup_floor: %s\n", TTF_GetError());
            return 1;
        }
        TTF_SetFontStyle(font, size.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        fonts.push_back(font);
    }
    std::vector<SDL_Texture*> texts;
    for (int i = 0; i < 22; ++i) {
        // Texts take the fonts in rotation: with six open, text 21 gets font 21 % 6 = 3, the
        // 12-point one.
        SDL_Surface* pixels = TTF_RenderUTF8_Blended(fonts[static_cast<size_t>(i) % fonts.size()], kTexts[i],
                                                     SDL_Color{240, 220, 120, 255});
        if (pixels == nullptr)
            continue;
        // The texture has its own copy of the pixels, so the surface can go at once.
        texts.push_back(SDL_CreateTextureFromSurface(renderer, pixels));
        SDL_FreeSurface(pixels);
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (size_t i = 0; i < texts.size(); ++i) {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(texts[i], nullptr, nullptr, &w, &h);
        // Four columns 300 px apart, rows 40 px apart: entry 21 lands at x = 1 * 300, y = 5 * 40 =
        // 200.
        const SDL_Rect at{static_cast<int>(i % 4) * 300, static_cast<int>(i / 4) * 40, w, h};
        SDL_RenderCopy(renderer, texts[i], nullptr, &at);
    }
    SDL_RenderPresent(renderer);

    // Textures go before their renderer, and fonts before TTF_Quit.
    for (SDL_Texture* text : texts)
        SDL_DestroyTexture(text);
    for (TTF_Font* font : fonts)
        TTF_CloseFont(font);
    FcConfigDestroy(config);
    FcFini();
    TTF_Quit();
    IMG_Quit();
    // The renderer goes before the window or surface it draws into.
    SDL_DestroyRenderer(renderer);
    if (window != nullptr)
        SDL_DestroyWindow(window);
    if (offscreen != nullptr)
        SDL_FreeSurface(offscreen);
    SDL_Quit();
    return 0;
}
