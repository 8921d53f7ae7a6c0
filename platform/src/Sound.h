// SoundService: sound files played on SDL2_mixer channels, with channel handles.
//
// Files are decoded once per path (Mix_LoadWAV sniffs WAV, MP3, OGG). Every play returns a handle,
// also without a device (muted, or none could be opened) and for a file that cannot be loaded
// (reported once per path): then the play does nothing. A handle names one play: stopping it after
// its channel went to another sound leaves that sound alone.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WinTypes.h"

namespace platform {

class SoundService {
public:
    explicit SoundService(const std::string& resources);
    ~SoundService();
    SoundService(const SoundService&) = delete;
    SoundService& operator=(const SoundService&) = delete;

    // Opens the device; false with the reason (the service then stays silent).
    bool Open(std::string& why);
    // The device is opened by the first play (opening it costs the start-up a good part of its
    // time); a device that cannot be opened is reported once then.
    void OpenWhenFirstPlayed() { mOpenLater = true; }
    bool IsOpen() const { return mOpen; }

    // Plays the file (loop: until stopped; volume 0..100, clamped).
    HCHANNEL Play(std::string_view path, bool loop, int volume);
    void Stop(HCHANNEL channel);

private:
    static constexpr int kChannels = 32;

    std::string mResources;
    bool mOpen = false;
    bool mOpenLater = false;
    uint32_t mSerial = 0;
    // Looked up by a view of the path, so that playing a loaded sound allocates nothing.
    std::map<std::string, Mix_Chunk*, std::less<>> mChunks;  // null: cannot be loaded
    std::vector<HCHANNEL> mPlaying;                       // handle of each mixer channel's last play
};

}  // namespace platform
