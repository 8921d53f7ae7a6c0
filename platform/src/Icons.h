// Icons: the module's icon resources, images of the resource folder decoded once per id.
#pragma once

#include <SDL.h>

// An icon: the decoded pixels, freed with the icon.
struct HICON__ {
    SDL_Surface* pixels = nullptr;

    explicit HICON__(SDL_Surface* surface) : pixels(surface) {}
    ~HICON__()
    {
        if (pixels != nullptr) {
            SDL_FreeSurface(pixels);
        }
    }
    HICON__(const HICON__&) = delete;
    HICON__& operator=(const HICON__&) = delete;
};
