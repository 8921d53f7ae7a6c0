// zelvaran_packgen: writes the client's resource pack (images, layout files, sounds).
//
//   zelvaran_packgen --out DIR --lame PATH [--contact-sheet FILE]
//
// DIR receives Zelvaran/ and Pelmorant/. With --contact-sheet, FILE gets one PNG that shows
// every image with its name and size. A bad option or a failed write prints one line on stderr
// and exits with status 2.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

#include "tools/Art.h"
#include "tools/Pack.h"
#include "tools/Sounds.h"
#include "tools/TextPainter.h"

namespace {

struct Options {
    std::string out;
    std::string lame;
    std::string contactSheet;
};

bool ParseOptions(int argc, char** argv, Options& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string* target = arg == "--out" ? &options.out
                              : arg == "--lame" ? &options.lame
                              : arg == "--contact-sheet" ? &options.contactSheet
                                                         : nullptr;
        if (target == nullptr) {
            error = "unknown option '" + arg + "'";
            return false;
        }
        if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
            error = "option " + arg + " needs a value";
            return false;
        }
        *target = argv[++i];
    }
    if (options.out.empty() || options.lame.empty()) {
        error = "usage: zelvaran_packgen --out DIR --lame PATH [--contact-sheet FILE]";
        return false;
    }
    return true;
}

bool Run(const Options& options, std::string& error)
{
    pack::TextPainter text;
    if (!text.Open(error))
        return false;
    pack::Art art(text);
    const std::vector<pack::PackImage> images = pack::PaintImages(art);
    if (!pack::WriteImages(options.out, images, error) || !pack::WriteLayouts(options.out, error) ||
        !pack::WriteSounds(options.out, options.lame, error))
        return false;
    if (!options.contactSheet.empty()) {
        const pack::Canvas sheet = pack::ContactSheet(images, text);
        if (!pack::MakeParent(options.contactSheet, error) || !sheet.Save(options.contactSheet, error))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "zelvaran_packgen: %s\n", error.c_str());
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "zelvaran_packgen: cannot start SDL_ttf: %s\n", TTF_GetError());
        return 2;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    const bool ok = Run(options, error);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    if (!ok) {
        std::fprintf(stderr, "zelvaran_packgen: %s\n", error.c_str());
        return 2;
    }
    return 0;
}
