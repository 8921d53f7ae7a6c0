#include "platform/src/ImageCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

namespace platform {

ImageCache::ImageCache(SDL_Renderer* renderer, const std::string& resources)
    : mRenderer(renderer), mResources(resources)
{
}

ImageCache::~ImageCache()
{
    for (auto& entry : mTextures) {
        if (entry.second != nullptr && entry.second->texture != nullptr) {
            SDL_DestroyTexture(entry.second->texture);
        }
    }
}

std::string ImageCache::Resolve(const std::string& resources, const std::string& path)
{
    std::string file = path;
    std::replace(file.begin(), file.end(), '\\', '/');
    if (!file.empty() && file[0] == '/') {
        return file;
    }
    return resources + "/" + file;
}

const Texture* ImageCache::Load(const std::string& path)
{
    // Keyed by the file, so that a\b.png and a/b.png share one texture and one report.
    std::string file = Resolve(mResources, path);
    auto found = mTextures.find(file);
    if (found != mTextures.end()) {
        return found->second.get();
    }
    std::unique_ptr<Texture> texture;
    SDL_Surface* pixels = IMG_Load(file.c_str());
    if (pixels == nullptr) {
        std::fprintf(stderr, "platform: cannot load image %s: %s\n", file.c_str(), IMG_GetError());
    } else {
        SDL_Texture* handle = SDL_CreateTextureFromSurface(mRenderer, pixels);
        if (handle == nullptr) {
            std::fprintf(stderr, "platform: cannot make a texture of %s: %s\n", file.c_str(), SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
            texture = std::make_unique<Texture>();
            texture->texture = handle;
            texture->width = pixels->w;
            texture->height = pixels->h;
            texture->opaque = pixels->format->Amask == 0 && !SDL_HasColorKey(pixels) && pixels->format->palette == nullptr;
            ++mDecoded;
        }
        SDL_FreeSurface(pixels);
    }
    const Texture* result = texture.get();
    mTextures.emplace(std::move(file), std::move(texture));
    return result;
}

}  // namespace platform
