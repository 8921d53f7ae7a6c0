// Texture: the decoded pixels of one image file, shared by every image object of that file.
#pragma once

#include <SDL.h>

namespace platform {

struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    // No alpha channel and no colour key: drawn without blending unless faded.
    bool opaque = false;
};

}  // namespace platform
