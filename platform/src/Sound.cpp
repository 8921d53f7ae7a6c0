/*
 * Plays sound files on a fixed set of mixer channels and returns a number by which a play can be
 * stopped. A play opens the device if that was put off, takes the decoded sound from a map keyed
 * by path or loads it there, starts it on a free channel and notes the handle for that channel.
 * Stopping compares the handle with that note, so an outdated one has no effect.
 */
#include "platform/src/Sound.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/src/ImageCache.h"
#include "platform/src/PackFiles.h"

namespace platform {

SoundService::SoundService(const std::string& resources) : mResources(resources), mPlaying(kChannels, 0) {}

SoundService::~SoundService()
{
    if (mOpen) {
        Mix_HaltChannel(-1);
    }
    // The sounds are halted first and their chunks freed while the device is still open; closing
    // it comes last.
    for (auto& chunk : mChunks) {
        if (chunk.second != nullptr) {
            Mix_FreeChunk(chunk.second);
        }
    }
    if (mOpen) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SoundService::Open(std::string& why)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    mOpen = true;
    return true;
}

HCHANNEL SoundService::Play(std::string_view path, bool loop, int volume)
{
    // Handles carry the mixer channel + 1 in the low byte (0: none) and a serial above it.
    mSerial = (mSerial + 1) & 0xFFFFFF;
    if (mSerial == 0) {
        mSerial = 1;
    }
    HCHANNEL handle = mSerial << 8;
    if (mOpenLater) {
        // Cleared before the attempt, so a device that fails is not tried again at the next play.
        mOpenLater = false;
        std::string why;
        if (!Open(why)) {
            std::fprintf(stderr, "platform: no sound device (%s); the game goes on without sound\n", why.c_str());
        }
    }
    if (!mOpen) {
        return handle;
    }
    auto found = mChunks.find(path);
    if (found == mChunks.end()) {
        const std::string file = ImageCache::Resolve(mResources, std::string(path));
        std::string error;
        Mix_Chunk* chunk = nullptr;
        if (SDL_RWops* in = OpenPackFile(file, error)) {
            chunk = Mix_LoadWAV_RW(in, 1);
            if (chunk == nullptr) {
                error = Mix_GetError();
            }
        }
        if (chunk == nullptr) {
            std::fprintf(stderr, "platform: cannot load sound %s: %s\n", file.c_str(), error.c_str());
        }
        // A failed load is kept as null, so later plays of this path skip both the file and the
        // message.
        found = mChunks.emplace(std::string(path), chunk).first;
    }
    if (found->second == nullptr) {
        return handle;
    }
    const int channel = Mix_PlayChannel(-1, found->second, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        return handle;
    }
    Mix_Volume(channel, std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100);
    // With serial 5 on channel 2 the handle is 5 * 256 + 3 = 1283; Stop takes 1283 & 0xFF = 3 and
    // gets channel 2 back.
    handle |= static_cast<HCHANNEL>(channel + 1);
    mPlaying[static_cast<size_t>(channel)] = handle;
    return handle;
}

void SoundService::Stop(HCHANNEL handle)
{
    const int channel = static_cast<int>(handle & 0xFF) - 1;
    if (!mOpen || channel < 0 || channel >= kChannels || mPlaying[static_cast<size_t>(channel)] != handle) {
        return;
    }
    mPlaying[static_cast<size_t>(channel)] = 0;
    Mix_HaltChannel(channel);
}

}  // namespace platform
