// ImageCache: image files decoded once per file and kept as textures until the Host shuts down.
//
// Paths are relative to the resource folder (absolute paths are taken as they are; '\' counts as
// '/'). A file that cannot be loaded is reported once per file on stderr and stays missing.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/src/Texture.h"

namespace platform {

class ImageCache {
public:
    ImageCache(SDL_Renderer* renderer, const std::string& resources);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The texture of the file, null when it cannot be loaded.
    const Texture* Load(const std::string& path);

    // Files decoded so far; a file that could not be loaded does not count.
    size_t DecodedFiles() const { return mDecoded; }

    // The full file name of a resource path.
    static std::string Resolve(const std::string& resources, const std::string& path);

private:
    SDL_Renderer* mRenderer;
    std::string mResources;
    std::unordered_map<std::string, std::unique_ptr<Texture>> mTextures;  // by file; null: missing
    size_t mDecoded = 0;
};

}  // namespace platform
