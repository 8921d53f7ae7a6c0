#include "platform/src/ImageCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/src/PackFiles.h"

namespace platform {

namespace {

bool IsImageFile(const std::filesystem::path& path)
{
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp";
}

// Decodes the file into pixels in the format its texture is made in (what most renderers take
// without converting again), so that little is left for the main thread. Palette and colour-key
// pictures stay as they are.
SDL_Surface* Decode(const std::string& file, std::string& error)
{
    SDL_Surface* pixels = LoadImageFile(file, error);
    if (pixels == nullptr) {
        return nullptr;
    }
    if (pixels->format->palette != nullptr || SDL_HasColorKey(pixels)) {
        return pixels;
    }
    const Uint32 format = pixels->format->Amask != 0 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    if (pixels->format->format == format) {
        return pixels;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(pixels, format, 0);
    if (converted == nullptr) {
        return pixels;
    }
    SDL_FreeSurface(pixels);
    return converted;
}

}  // namespace

ImageCache::ImageCache(SDL_Renderer* renderer, const std::string& resources, int decodeThreads)
    : mRenderer(renderer), mResources(resources)
{
    if (decodeThreads <= 0) {
        return;
    }
    // Largest first: the big backgrounds are the long decodes and are asked for early.
    struct Listed {
        uintmax_t size;
        std::filesystem::file_time_type written;
        std::string file;
    };
    std::vector<Listed> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(resources, error), end; !error && it != end; it.increment(error)) {
        std::error_code fileError;
        if (it->is_regular_file(fileError) && IsImageFile(it->path())) {
            files.push_back(Listed{it->file_size(fileError), it->last_write_time(fileError),
                                   Resolve(resources, it->path().lexically_relative(resources).generic_string())});
        }
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.size > b.size; });
    mAhead.resize(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        mAhead[i].file = files[i].file;
        mAhead[i].written = files[i].written;
        mAhead[i].size = files[i].size;
        mAheadAt.emplace(files[i].file, i);
    }
    const int workers = std::min<int>(decodeThreads, static_cast<int>(files.size()));
    for (int i = 0; i < workers; ++i) {
        mWorkers.emplace_back([this] {
            Work();
            // SDL keeps per-thread state (its error text) that only its own threads free.
            SDL_TLSCleanup();
        });
    }
}

ImageCache::~ImageCache()
{
    {
        std::lock_guard<std::mutex> lock(mLock);
        mStopping = true;
    }
    for (std::thread& worker : mWorkers) {
        worker.join();
    }
    for (Ahead& ahead : mAhead) {
        if (ahead.pixels != nullptr) {
            SDL_FreeSurface(ahead.pixels);
        }
    }
    for (auto& entry : mTextures) {
        if (entry.second != nullptr && entry.second->texture != nullptr) {
            SDL_DestroyTexture(entry.second->texture);
        }
    }
}

int ImageCache::DefaultDecodeThreads()
{
    if (const char* set = std::getenv("ZELVARAN_DECODE_THREADS")) {
        return std::clamp(std::atoi(set), 0, 16);
    }
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4);
}

void ImageCache::Work()
{
    std::unique_lock<std::mutex> lock(mLock);
    while (!mStopping) {
        while (mNextAhead < mAhead.size() && mAhead[mNextAhead].state != Ahead::kWaiting) {
            ++mNextAhead;
        }
        if (mNextAhead >= mAhead.size()) {
            return;
        }
        Ahead& ahead = mAhead[mNextAhead++];
        ahead.state = Ahead::kDecoding;
        const std::string file = ahead.file;
        lock.unlock();
        std::string error;
        SDL_Surface* pixels = Decode(file, error);
        lock.lock();
        ahead.pixels = pixels;
        ahead.error = std::move(error);
        ahead.state = Ahead::kDone;
        mChanged.notify_all();
    }
}

// The pixels of a file decoded ahead, or decoded here when no worker has it.
SDL_Surface* ImageCache::TakeAhead(const std::string& file, std::string& error)
{
    std::unique_lock<std::mutex> lock(mLock);
    auto at = mAheadAt.find(file);
    Ahead* ahead = at != mAheadAt.end() ? &mAhead[at->second] : nullptr;
    if (ahead != nullptr && (ahead->state == Ahead::kDecoding || ahead->state == Ahead::kDone)) {
        mChanged.wait(lock, [ahead] { return ahead->state == Ahead::kDone; });
        ahead->state = Ahead::kTaken;
        SDL_Surface* pixels = ahead->pixels;
        ahead->pixels = nullptr;
        error = ahead->error;
        lock.unlock();
        std::error_code statError;
        if (std::filesystem::last_write_time(file, statError) == ahead->written &&
            std::filesystem::file_size(file, statError) == ahead->size) {
            return pixels;
        }
        if (pixels != nullptr) {
            SDL_FreeSurface(pixels);
        }
    } else {
        if (ahead != nullptr) {
            ahead->state = Ahead::kTaken;
        }
        lock.unlock();
    }
    return Decode(file, error);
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
    std::string error;
    SDL_Surface* pixels = TakeAhead(file, error);
    if (pixels == nullptr) {
        std::fprintf(stderr, "platform: cannot load image %s: %s\n", file.c_str(), error.c_str());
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
