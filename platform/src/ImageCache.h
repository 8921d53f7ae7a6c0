// ImageCache: image files decoded once per file and kept as textures until the Host shuts down.
//
// Paths are relative to the resource folder (absolute paths are taken as they are; '\' counts as
// '/'). A file that cannot be loaded is reported once per file on stderr and stays missing.
//
// Decoding the pack one file after the other is most of the start-up, so a few workers decode
// every image file of the resource folder into pixel buffers as soon as the cache exists; Load
// takes the buffer (waiting for it, or decoding it itself when no worker has begun it yet), and
// the texture is made on the UI thread when the image is first drawn (Realise), so that images
// not shown yet cost no renderer work at start-up. The workers only read files and fill buffers;
// each also finds whether its picture's alpha is 255 everywhere (then drawn as a copy) and which
// parts of it are wholly transparent (then never drawn).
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
    // analyse false: pictures stay as decoded (the reference drawing, for tests and benchmarks).
    ImageCache(const std::string& resources, int decodeThreads, bool analyse = true);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The texture of the file, null when it cannot be loaded. A PNG or JPEG is known by its
    // header's size alone until it is first drawn, so that loading waits for no decoding.
    const Texture* Load(const std::string& path);

    // The renderer's texture of a loaded image, made on its first call; null when it cannot be
    // made (reported once).
    static SDL_Texture* Realise(const Texture& texture, SDL_Renderer* renderer);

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
        Texture decoded;  // its pixels null when the file failed
        std::string error;
    };

    void Work();
    Texture TakeAhead(const std::string& file, std::string& error);
    // The decoded pixels of a texture loaded from its header alone (reported once when the file
    // cannot be decoded: the image then draws nothing).
    void TakePixels(Texture& texture);

    std::string mResources;
    bool mAnalyse;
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
