// Texture: the decoded pixels of one image file, shared by every image object of that file.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace platform {

class ImageCache;

// A rectangle of an image that is either opaque throughout or has some pixels between (mixed);
// the parts of an image leave out only its wholly transparent areas.
struct TexturePart {
    SDL_Rect rect;
    bool opaque;
};

struct Texture {
    int width = 0;
    int height = 0;
    // No alpha channel, no colour key, or alpha 255 everywhere: drawn without blending unless
    // faded.
    bool opaque = false;
    // With split, an unscaled, unrotated drawing draws only these parts, the opaque ones copied
    // without blending: the same pixels as blending the whole image, far fewer blended.
    bool split = false;
    std::vector<TexturePart> parts;

    // The renderer's texture, made when the image is first drawn (see ImageCache::Realise);
    // until then the decoded pixels, or, with owner set, the file whose pixels the cache still
    // has to take (opaque and split are known only then).
    mutable SDL_Texture* texture = nullptr;
    mutable SDL_Surface* pixels = nullptr;
    ImageCache* owner = nullptr;
    std::string file;
};

}  // namespace platform
