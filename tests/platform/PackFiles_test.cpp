#include "platform/src/PackFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "TestDir.h"

namespace {

namespace fs = std::filesystem;

// Saves a w x h picture of one-byte pixels (a palette PNG, a JPEG or a BMP by the file's name).
void WritePicture(const std::string& file, int w, int h)
{
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_NE(pixels, nullptr);
    SDL_FillRect(pixels, nullptr, 0);
    int rc = -1;
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".jpg") == 0) {
        rc = IMG_SaveJPG(pixels, file.c_str(), 90);
    } else if (file.size() > 4 && file.compare(file.size() - 4, 4, ".bmp") == 0) {
        rc = SDL_SaveBMP(pixels, file.c_str());
    } else {
        rc = IMG_SavePNG(pixels, file.c_str());
    }
    ASSERT_EQ(rc, 0) << IMG_GetError();
    SDL_FreeSurface(pixels);
}

void WriteBytes(const std::string& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

struct Case {
    const char* name;
    std::function<void(const std::string& file)> make;
    const char* error;  // null: it loads
};

// FIFOs are in the resource-fault tests, which let a client go that waits on one.
TEST(PackFiles, ImagesLoadOnlyFromRegularFilesWithinTheSizeBounds)
{
    // A JPEG that is only headers: an APP segment of 300 bytes, then a frame of 9000 x 3
    // after a fill byte. The size is read from it without decoding anything.
    std::string jpeg("\xFF\xD8\xFF\xE1\x01\x2C", 6);
    jpeg += std::string(298, 'e');
    jpeg += std::string("\xFF\xFF\xC2\x00\x11\x08\x00\x03\x23\x28\x03", 11);
    // A BMP header of a picture 2 wide and 9000 high, stored top row first (negative height).
    std::string bmp("BM", 2);
    bmp += std::string(12, '\0');
    bmp += std::string("\x28\x00\x00\x00\x02\x00\x00\x00\xD8\xDC\xFF\xFF", 12);
    bmp += std::string(28, '\0');
    const Case cases[] = {
        {"png", [](const std::string& f) { WritePicture(f + ".png", 8192, 2); }, nullptr},
        {"jpeg", [](const std::string& f) { WritePicture(f + ".jpg", 9, 7); }, nullptr},
        {"bmp", [](const std::string& f) { WritePicture(f + ".bmp", 5, 3); }, nullptr},
        {"png of 64 MiB", [](const std::string& f) { WritePicture(f + ".png", 4096, 4096); }, nullptr},
        {"png wider than 8192", [](const std::string& f) { WritePicture(f + ".png", 8193, 2); }, "8193x2 pixels"},
        {"png over 64 MiB", [](const std::string& f) { WritePicture(f + ".png", 4097, 4096); }, "4097x4096 pixels"},
        {"jpeg frame after other segments", [&jpeg](const std::string& f) { WriteBytes(f + ".jpg", jpeg); },
         "9000x3 pixels"},
        {"bmp stored top row first", [&bmp](const std::string& f) { WriteBytes(f + ".bmp", bmp); }, "2x9000 pixels"},
        {"no image", [](const std::string& f) { WriteBytes(f + ".png", "GIF89a and more"); },
         "not a PNG, JPEG or BMP image"},
        {"folder", [](const std::string& f) { ASSERT_TRUE(fs::create_directory(f + ".png")); }, "not a regular file"},
        {"device", [](const std::string& f) { fs::create_symlink("/dev/zero", f + ".png"); }, "not a regular file"},
        {"missing", [](const std::string&) {}, "No such file"},
    };
    TestDir dir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stem = dir.path() + "/" + std::to_string(n++);
        c.make(stem);
        std::string file = stem + ".png";
        for (const char* extension : {".jpg", ".bmp"})
            if (fs::exists(stem + extension))
                file = stem + extension;
        std::string error;
        SDL_Surface* pixels = platform::LoadImageFile(file, error);
        if (c.error == nullptr) {
            ASSERT_NE(pixels, nullptr) << error;
            EXPECT_GT(pixels->w, 0);
            SDL_FreeSurface(pixels);
        } else {
            EXPECT_EQ(pixels, nullptr);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

}  // namespace
