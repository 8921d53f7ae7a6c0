// Image and sound files of the resource pack as SDL reads them. Only regular files are opened
// (see common/RegularFile.h), and an image is refused before its pixels are allocated when its
// header gives it more pixels than any screen could need.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace platform {

constexpr int kMaxImageSide = 8192;
constexpr int64_t kMaxImageBytes = int64_t{64} << 20;  // decoded at four bytes a pixel, as textures hold it

// The file for reading, or null with why.
SDL_RWops* OpenPackFile(const std::string& file, std::string& error);

// The size a PNG, JPEG or BMP file's header gives, within the bounds above, without decoding it;
// false with why.
bool ReadImageSize(const std::string& file, int& width, int& height, std::string& error);

// The decoded pixels of a PNG, JPEG or BMP file within the bounds above, or null with why.
SDL_Surface* LoadImageFile(const std::string& file, std::string& error);

}  // namespace platform
