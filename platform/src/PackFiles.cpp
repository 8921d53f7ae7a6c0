/*
 * Opens resource files as SDL streams and checks an image's dimensions from its header before
 * SDL_image decodes it. ImageSize recognises the format by its leading bytes and reads the size at
 * fixed offsets, except for JPEG, where it walks the segments. BoundedImageSize applies the limits
 * for both public image functions. Each of those closes the stream on every path, whereas
 * OpenPackFile hands it to its caller.
 */
#include "platform/src/PackFiles.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstring>

#include "common/RegularFile.h"

namespace platform {

namespace {

// PNG stores sizes this way: bytes 00 00 02 80 give 640.
uint32_t BigEndian32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

// BMP stores the low byte first: 80 02 00 00 give 640.
uint32_t LittleEndian32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[3]) << 24 | static_cast<uint32_t>(bytes[2]) << 16 |
           static_cast<uint32_t>(bytes[1]) << 8 | bytes[0];
}

bool ReadBytes(SDL_RWops* in, uint8_t* bytes, size_t count)
{
    // A short read counts as failure, so callers never use a partly filled buffer.
    return SDL_RWread(in, bytes, 1, count) == count;
}

// A JPEG's size, from its first frame header; the segments before it are skipped unread.
bool JpegSize(SDL_RWops* in, int64_t& width, int64_t& height)
{
    // ImageSize has already read past the start; the walk resumes right after the two-byte start
    // marker.
    if (SDL_RWseek(in, 2, RW_SEEK_SET) < 0) {
        return false;
    }
    for (;;) {
        uint8_t marker[2];
        if (!ReadBytes(in, marker, 1) || marker[0] != 0xFF) {
            return false;
        }
        // A marker may be preceded by any number of 0xFF fill bytes.
        do {
            if (!ReadBytes(in, marker + 1, 1)) {
                return false;
            }
        } while (marker[1] == 0xFF);
        if (marker[1] == 0x01 || (marker[1] >= 0xD0 && marker[1] <= 0xD7)) {
            continue;  // no length follows
        }
        if (marker[1] == 0xD9 || marker[1] == 0xDA) {
            return false;  // image data or its end before any frame header
        }
        uint8_t length[2];
        if (!ReadBytes(in, length, 2)) {
            return false;
        }
        // The length includes its own two bytes, so a segment of 16 has 14 left to skip.
        const int segment = length[0] << 8 | length[1];
        // C4, C8 and CC lie in the frame range but mark Huffman tables, a reserved code and
        // arithmetic coding conditions.
        const bool frame = marker[1] >= 0xC0 && marker[1] <= 0xCF && marker[1] != 0xC4 && marker[1] != 0xC8 &&
                           marker[1] != 0xCC;
        if (frame) {
            uint8_t header[5];
            // Two length bytes, one of sample precision and two each for height and width make the
            // minimum of 7.
            if (segment < 7 || !ReadBytes(in, header, sizeof header)) {
                return false;
            }
            height = header[1] << 8 | header[2];
            width = header[3] << 8 | header[4];
            return true;
        }
        if (segment < 2 || SDL_RWseek(in, segment - 2, RW_SEEK_CUR) < 0) {
            return false;
        }
    }
}

// The size the file's header gives, false when it is no PNG, JPEG or BMP header.
bool ImageSize(SDL_RWops* in, int64_t& width, int64_t& height)
{
    // 26 bytes reach the end of the BMP height field; the PNG height ends at byte 24.
    uint8_t header[26] = {};
    const size_t read = SDL_RWread(in, header, 1, sizeof header);
    static const uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (read >= 24 && std::memcmp(header, kPng, sizeof kPng) == 0 && std::memcmp(header + 12, "IHDR", 4) == 0) {
        width = BigEndian32(header + 16);
        height = BigEndian32(header + 20);
        return true;
    }
    if (read >= 26 && header[0] == 'B' && header[1] == 'M') {
        if (LittleEndian32(header + 14) == 12) {  // the oldest header: 16-bit sizes
            width = header[18] | header[19] << 8;
            height = header[20] | header[21] << 8;
        } else {
            // Signed; a negative height is a picture stored top row first.
            width = static_cast<int32_t>(LittleEndian32(header + 18));
            height = static_cast<int32_t>(LittleEndian32(header + 22));
            // The negation is done in 64 bits, where even the lowest 32-bit value has a positive
            // counterpart.
            width = width < 0 ? -width : width;
            height = height < 0 ? -height : height;
        }
        return true;
    }
    if (read >= 2 && header[0] == 0xFF && header[1] == 0xD8) {
        return JpegSize(in, width, height);
    }
    return false;
}

}  // namespace

// The caller owns the returned stream and must close it.
SDL_RWops* OpenPackFile(const std::string& file, std::string& error)
{
    std::FILE* opened = OpenRegularFile(file.c_str());
    if (opened == nullptr) {
        error = errno == 0 ? "not a regular file" : std::strerror(errno);
        return nullptr;
    }
    // SDL_TRUE makes closing the stream close the FILE too. If no stream is made, the FILE is
    // still ours to close.
    SDL_RWops* in = SDL_RWFromFP(opened, SDL_TRUE);
    if (in == nullptr) {
        std::fclose(opened);
        error = SDL_GetError();
    }
    return in;
}

namespace {

// The size of the image file in, within the bounds; false with why.
bool BoundedImageSize(SDL_RWops* in, int64_t& width, int64_t& height, std::string& error)
{
    if (!ImageSize(in, width, height)) {
        error = "not a PNG, JPEG or BMP image";
        return false;
    }
    // The sides are tested first, so the product cannot overflow. 4096 x 4096 x 4 is exactly 64
    // MiB and passes; 8192 x 8192 is 256 MiB and is refused.
    if (width > kMaxImageSide || height > kMaxImageSide || width * height * 4 > kMaxImageBytes) {
        error = std::to_string(width) + "x" + std::to_string(height) + " pixels, larger than any screen";
        return false;
    }
    return true;
}

}  // namespace

bool ReadImageSize(const std::string& file, int& width, int& height, std::string& error)
{
    SDL_RWops* in = OpenPackFile(file, error);
    if (in == nullptr) {
        return false;
    }
    int64_t w = 0;
    int64_t h = 0;
    const bool sized = BoundedImageSize(in, w, h, error);
    SDL_RWclose(in);
    // The outputs are written on refusal as well, so they mean something only when the result is
    // true.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return sized;
}

SDL_Surface* LoadImageFile(const std::string& file, std::string& error)
{
    SDL_RWops* in = OpenPackFile(file, error);
    if (in == nullptr) {
        return nullptr;
    }
    int64_t width = 0;
    int64_t height = 0;
    if (!BoundedImageSize(in, width, height, error)) {
        SDL_RWclose(in);
        return nullptr;
    }
    // The header check moved the read position, and the decoder expects the file from its first
    // byte.
    if (SDL_RWseek(in, 0, RW_SEEK_SET) < 0) {
        SDL_RWclose(in);
        error = SDL_GetError();
        return nullptr;
    }
    // The 1 makes SDL_image close the stream whether or not decoding succeeds, so it must not be
    // closed again here. The caller frees the surface.
    SDL_Surface* pixels = IMG_Load_RW(in, 1);
    if (pixels == nullptr) {
        error = IMG_GetError();
    }
    return pixels;
}

}  // namespace platform
