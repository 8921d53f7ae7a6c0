#include "platform/src/ImageCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/src/PackFiles.h"

namespace platform {

namespace {

bool IsImageFile(const std::filesystem::path& path)
{
    std::string ext = path.extension().string();
    // Lower-casing lets A.PNG count as well; the unsigned char parameter matters because tolower
    // is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp";
}

// Side of the squares an image's alpha is classified in: small enough to follow a rounded edge,
// large enough that a part is worth a renderer call of its own.
constexpr int kTile = 16;
// A renderer call costs about as much as copying this many pixels; blending a pixel about as much
// as copying twelve (the software renderer).
constexpr long kCallCost = 5000;
constexpr long kBlendCost = 12;

enum TileKind : uint8_t { kClear, kOpaque, kMixed };

// The parts of an ARGB8888 picture: squares of one kind merged into rows of runs, then runs of
// equal columns merged down. Leaves texture.split false when drawing the parts would not pay.
void Classify(const SDL_Surface* pixels, Texture& texture)
{
    const int w = pixels->w;
    const int h = pixels->h;
    const int tilesX = (w + kTile - 1) / kTile;
    const int tilesY = (h + kTile - 1) / kTile;
    std::vector<uint8_t> kinds(static_cast<size_t>(tilesX) * static_cast<size_t>(tilesY));
    bool anyNotOpaque = false;
    for (int ty = 0; ty < tilesY; ++ty) {
        for (int tx = 0; tx < tilesX; ++tx) {
            bool clear = true;
            bool opaque = true;
            const int x1 = std::min(w, (tx + 1) * kTile);
            const int y1 = std::min(h, (ty + 1) * kTile);
            for (int y = ty * kTile; y < y1 && (clear || opaque); ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(pixels->pixels) +
                                                                  static_cast<size_t>(y) * pixels->pitch);
                for (int x = tx * kTile; x < x1; ++x) {
                    const Uint32 alpha = row[x] >> 24;
                    clear = clear && alpha == 0;
                    opaque = opaque && alpha == 0xFF;
                }
            }
            const TileKind kind = opaque ? kOpaque : (clear ? kClear : kMixed);
            anyNotOpaque = anyNotOpaque || kind != kOpaque;
            kinds[static_cast<size_t>(ty) * tilesX + tx] = kind;
        }
    }
    if (!anyNotOpaque) {
        texture.opaque = true;
        return;
    }
    // Runs of one kind along each row of squares; a run of the row above with the same columns
    // and kind grows down instead of starting a part.
    std::vector<TexturePart> parts;
    std::vector<size_t> open;  // parts that reach the previous row of squares
    std::vector<size_t> next;
    for (int ty = 0; ty < tilesY; ++ty) {
        const int y0 = ty * kTile;
        const int y1 = std::min(h, y0 + kTile);
        next.clear();
        for (int tx = 0; tx < tilesX;) {
            const uint8_t kind = kinds[static_cast<size_t>(ty) * tilesX + tx];
            int end = tx + 1;
            while (end < tilesX && kinds[static_cast<size_t>(ty) * tilesX + end] == kind) {
                ++end;
            }
            if (kind != kClear) {
                const SDL_Rect run{tx * kTile, y0, std::min(w, end * kTile) - tx * kTile, y1 - y0};
                const bool opaque = kind == kOpaque;
                size_t grown = parts.size();
                for (size_t index : open) {
                    const TexturePart& part = parts[index];
                    if (part.opaque == opaque && part.rect.x == run.x && part.rect.w == run.w) {
                        grown = index;
                        break;
                    }
                }
                if (grown < parts.size()) {
                    parts[grown].rect.h = y1 - parts[grown].rect.y;
                } else {
                    parts.push_back(TexturePart{run, opaque});
                }
                next.push_back(grown);
            }
            tx = end;
        }
        open.swap(next);
    }
    long splitCost = static_cast<long>(parts.size()) * kCallCost;
    for (const TexturePart& part : parts) {
        splitCost += static_cast<long>(part.rect.w) * part.rect.h * (part.opaque ? 1 : kBlendCost);
    }
    const long wholeCost = kCallCost + static_cast<long>(w) * h * kBlendCost;
    if (splitCost < wholeCost) {
        texture.split = true;
        texture.parts = std::move(parts);
    }
}

// Decodes the file into pixels in the format its texture is made in (what most renderers take
// without converting again), so that little is left for the main thread. Palette and colour-key
// pictures stay as they are. With analyse, a picture whose alpha is 255 everywhere becomes one
// without an alpha channel and any other is split into its parts.
Texture Decode(const std::string& file, bool analyse, std::string& error)
{
    Texture decoded;
    SDL_Surface* pixels = LoadImageFile(file, error);
    if (pixels == nullptr) {
        return decoded;
    }
    decoded.pixels = pixels;
    if (pixels->format->palette != nullptr || SDL_HasColorKey(pixels)) {
        return decoded;
    }
    const bool alpha = pixels->format->Amask != 0;
    decoded.opaque = !alpha;
    Uint32 format = alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
    if (pixels->format->format != format) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(pixels, format, 0);
        if (converted == nullptr) {
            return decoded;
        }
        SDL_FreeSurface(pixels);
        decoded.pixels = pixels = converted;
    }
    if (!alpha || !analyse || SDL_MUSTLOCK(pixels)) {
        return decoded;
    }
    Classify(pixels, decoded);
    if (decoded.opaque) {
        // The alpha channel says nothing: copied without it, the same pixels.
        if (SDL_Surface* opaque = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGB888, 0)) {
            SDL_FreeSurface(pixels);
            decoded.pixels = opaque;
        } else {
            decoded.opaque = false;
        }
    }
    return decoded;
}

}  // namespace

ImageCache::ImageCache(const std::string& resources, int decodeThreads, bool analyse)
    : mResources(resources), mAnalyse(analyse)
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
        if (ahead.decoded.pixels != nullptr) {
            SDL_FreeSurface(ahead.decoded.pixels);
        }
    }
    for (auto& entry : mTextures) {
        if (entry.second == nullptr) {
            continue;
        }
        if (entry.second->texture != nullptr) {
            SDL_DestroyTexture(entry.second->texture);
        }
        if (entry.second->pixels != nullptr) {
            SDL_FreeSurface(entry.second->pixels);
        }
    }
}

int ImageCache::DefaultDecodeThreads()
{
    // Text that is not a number becomes 0 through atoi, which means no workers.
    if (const char* set = std::getenv("ZELVARAN_DECODE_THREADS")) {
        return std::clamp(std::atoi(set), 0, 16);
    }
    // One core is left for the calling thread: 8 cores give 7, cut to 4. An unknown count is
    // reported as 0 and gives -1, raised to 1.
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
        Texture decoded = Decode(file, mAnalyse, error);
        lock.lock();
        ahead.decoded = std::move(decoded);
        ahead.error = std::move(error);
        ahead.state = Ahead::kDone;
        mChanged.notify_all();
    }
}

// The pixels of a file decoded ahead, or decoded here when no worker has it.
Texture ImageCache::TakeAhead(const std::string& file, std::string& error)
{
    std::unique_lock<std::mutex> lock(mLock);
    auto at = mAheadAt.find(file);
    Ahead* ahead = at != mAheadAt.end() ? &mAhead[at->second] : nullptr;
    if (ahead != nullptr && (ahead->state == Ahead::kDecoding || ahead->state == Ahead::kDone)) {
        mChanged.wait(lock, [ahead] { return ahead->state == Ahead::kDone; });
        ahead->state = Ahead::kTaken;
        Texture decoded = std::move(ahead->decoded);
        ahead->decoded.pixels = nullptr;
        error = ahead->error;
        lock.unlock();
        std::error_code statError;
        if (std::filesystem::last_write_time(file, statError) == ahead->written &&
            std::filesystem::file_size(file, statError) == ahead->size) {
            return decoded;
        }
        if (decoded.pixels != nullptr) {
            SDL_FreeSurface(decoded.pixels);
        }
    } else {
        if (ahead != nullptr) {
            ahead->state = Ahead::kTaken;
        }
        lock.unlock();
    }
    return Decode(file, mAnalyse, error);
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
    int width = 0;
    int height = 0;
    std::string unsized;
    if (ReadImageSize(file, width, height, unsized) && width > 0 && height > 0) {
        // The pixels are taken when the image is first drawn: loading waits for no decoding.
        texture = std::make_unique<Texture>();
        texture->width = width;
        texture->height = height;
        texture->owner = this;
        texture->file = file;
        ++mDecoded;
    } else {
        std::string error;
        Texture decoded = TakeAhead(file, error);
        if (decoded.pixels == nullptr) {
            std::fprintf(stderr, "platform: cannot load image %s: %s\n", file.c_str(), error.c_str());
        } else {
            texture = std::make_unique<Texture>(std::move(decoded));
            texture->width = texture->pixels->w;
            texture->height = texture->pixels->h;
            ++mDecoded;
        }
    }
    const Texture* result = texture.get();
    mTextures.emplace(std::move(file), std::move(texture));
    return result;
}

void ImageCache::TakePixels(Texture& texture)
{
    texture.owner = nullptr;
    std::string error;
    Texture decoded = TakeAhead(texture.file, error);
    if (decoded.pixels == nullptr) {
        std::fprintf(stderr, "platform: cannot load image %s: %s; it is not drawn\n", texture.file.c_str(), error.c_str());
        return;
    }
    texture.pixels = decoded.pixels;
    // The pixels rule should the header have told another size (the file rewritten meanwhile).
    texture.width = decoded.pixels->w;
    texture.height = decoded.pixels->h;
    texture.opaque = decoded.opaque;
    texture.split = decoded.split;
    texture.parts = std::move(decoded.parts);
}

SDL_Texture* ImageCache::Realise(const Texture& texture, SDL_Renderer* renderer)
{
    if (texture.owner != nullptr) {
        // The cache's own object, shared as const with the images.
        texture.owner->TakePixels(const_cast<Texture&>(texture));
    }
    if (texture.texture != nullptr || texture.pixels == nullptr) {
        return texture.texture;
    }
    SDL_Texture* handle = SDL_CreateTextureFromSurface(renderer, texture.pixels);
    if (handle == nullptr) {
        std::fprintf(stderr, "platform: cannot make a texture of a %dx%d image: %s; it is not drawn\n", texture.width,
                     texture.height, SDL_GetError());
    } else {
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    }
    SDL_FreeSurface(texture.pixels);
    texture.pixels = nullptr;
    texture.texture = handle;
    return handle;
}

}  // namespace platform
