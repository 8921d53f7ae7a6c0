// ImageCache: image files decoded once per file and kept as textures until the Host shuts down.
//
// Paths are relative to the resource folder (absolute paths are taken as they are; '\' counts as
// '/'). A file that cannot be loaded is reported once per file on stderr and stays missing.
//
// Decoding the pack one file after the other is most of the start-up, so a few workers decode
// every image file of the resource folder into pixel buffers as soon as the cache exists; Load
// takes the buffer (waiting for it, or decoding it itself when no worker has begun it yet) and
// makes the texture on the calling thread. The workers only read files and fill buffers.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/src/Texture.h"

namespace platform {

class ImageCache {
public:
    // decodeThreads: workers decoding ahead; 0 decodes each file when it is first loaded.
    ImageCache(SDL_Renderer* renderer, const std::string& resources, int decodeThreads);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The texture of the file, null when it cannot be loaded.
    const Texture* Load(const std::string& path);

    // Files decoded so far; a file that could not be loaded does not count.
    size_t DecodedFiles() const { return mDecoded; }

    // The full file name of a resource path.
    static std::string Resolve(const std::string& resources, const std::string& path);

    // Workers the host starts: ZELVARAN_DECODE_THREADS when set (0: none), else a few.
    static int DefaultDecodeThreads();

private:
    // A file decoded ahead: its state and, once decoded, its pixels (null when it failed).
    struct Ahead {
        enum State { kWaiting, kDecoding, kDone, kTaken };
        std::string file;
        std::filesystem::file_time_type written;  // when listed: a file rewritten since is decoded anew
        uintmax_t size = 0;
        State state = kWaiting;
        SDL_Surface* pixels = nullptr;
        std::string error;
    };

    void Work();
    SDL_Surface* TakeAhead(const std::string& file, std::string& error);

    SDL_Renderer* mRenderer;
    std::string mResources;
    std::unordered_map<std::string, std::unique_ptr<Texture>> mTextures;  // by file; null: missing
    size_t mDecoded = 0;

    std::mutex mLock;
    std::condition_variable mChanged;
    std::vector<Ahead> mAhead;                        // largest file first
    std::unordered_map<std::string, size_t> mAheadAt;  // file -> index in mAhead
    size_t mNextAhead = 0;
    bool mStopping = false;
    std::vector<std::thread> mWorkers;
};

}  // namespace platform
