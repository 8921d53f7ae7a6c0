/*
 * Synthesises a fixed list of sounds as mono float samples at 44100 Hz and stores them below a
 * root folder. A table pairs relative paths with generator functions, and WriteSounds walks it in
 * order: generate, normalise the level, then write a WAV or, for an .mp3 path, write a temporary
 * WAV and run the external encoder on it. The first failure ends the run with its reason in error,
 * and files already written stay. Generators that use noise seed their own Random with a constant,
 * so their order does not matter.
 */
#include "tools/Sounds.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "tools/Art.h"
#include "tools/Pack.h"

extern char** environ;

namespace pack {

namespace {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;

using Samples = std::vector<float>;

Samples Silence(float seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0f); }

// Linear rise over attack seconds times an exponential fall with decay as its time constant: the
// exponential part drops to about 37% every decay seconds. attack must not be 0, because t starts
// at 0 and 0 / 0 gives NaN.
float Envelope(float t, float attack, float decay) { return std::min(1.0f, t / attack) * std::exp(-t / decay); }

// Adds a tone with the given harmonic weights, starting at start seconds.
void Tone(Samples& s, float start, float length, float freq, const std::vector<float>& harmonics, float gain,
          float attack, float release)
{
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t n = static_cast<size_t>(length * kRate);
    for (size_t i = 0; i < n && first + i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The smallest of the three wins: flat top, ramp up or ramp down. A 0.9 s tone with
        // release 0.08 starts to fall at 0.82 s.
        const float env = std::min({1.0f, t / attack, (length - t) / release});
        float v = 0;
        for (size_t h = 0; h < harmonics.size(); ++h)
            v += harmonics[h] * std::sin(2 * kPi * freq * (h + 1) * t);
        s[first + i] += gain * std::max(0.0f, env) * v;
    }
}

Samples Click()
{
    Samples s = Silence(0.07f);
    Random rng(1);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        s[i] = (0.6f * rng.Range(-1, 1) + std::sin(2 * kPi * 2200 * t)) * Envelope(t, 0.0008f, 0.008f);
    }
    return s;
}

Samples PageTurn()
{
    Samples s = Silence(0.32f);
    Random rng(2);
    float low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Here t is the fraction of the sound played, not seconds. It stays below 1, which keeps
        // the sine from going negative, where pow with 1.5 would give NaN.
        const float t = static_cast<float>(i) / s.size();
        // Noise through a low-pass that opens and closes: a paper swish.
        const float cutoff = 0.05f + 0.35f * std::sin(kPi * t);
        low += cutoff * (rng.Range(-1, 1) - low);
        s[i] = low * std::pow(std::sin(kPi * t), 1.5f);
    }
    return s;
}

Samples Tick()
{
    Samples s = Silence(0.16f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        s[i] = (std::sin(2 * kPi * 1000 * t) + 0.4f * std::sin(2 * kPi * 2500 * t)) * Envelope(t, 0.002f, 0.035f);
    }
    return s;
}

Samples StartSignal()
{
    Samples s = Silence(0.95f);
    Tone(s, 0.0f, 0.9f, 1046.5f, {1.0f, 0.0f, 0.35f, 0.0f, 0.15f}, 0.8f, 0.01f, 0.08f);
    return s;
}

Samples Engine()
{
    Samples s = Silence(12.0f);
    Random rng(3);
    float phase = 0, rumble = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Revs climb over the first seconds, then hum with a slow wobble as the cars hold.
        const float freq = 70 + 45 * (1 - std::exp(-t / 1.5f)) + 4 * std::sin(2 * kPi * 0.7f * t);
        // Summing the phase step by step keeps the wave continuous while freq changes. Dropping
        // whole cycles is inaudible, since the harmonics are whole multiples, and keeps the float
        // precise over 12 seconds.
        phase += freq / kRate;
        phase -= std::floor(phase);
        float v = 0;
        for (int h = 1; h <= 10; ++h)
            v += std::sin(2 * kPi * h * phase) / h;
        rumble += 0.1f * (rng.Range(-1, 1) - rumble);
        // 12.0 repeats the length given to Silence; change both together, or the fade-out ends at
        // the wrong time.
        const float env = std::min({1.0f, t / 0.4f, (12.0f - t) / 0.6f});
        s[i] = env * (0.6f * v + 0.8f * rumble);
    }
    return s;
}

Samples Fanfare()
{
    Samples s = Silence(3.0f);
    const std::vector<float> brass = {1.0f, 0.7f, 0.5f, 0.3f, 0.2f, 0.1f};
    constexpr float kNotes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    // Notes start 0.18 s apart and last 0.2 s, so neighbours overlap slightly; the last ends at
    // 0.74 s, just before the chord at 0.75 s.
    for (int k = 0; k < 4; ++k)
        Tone(s, 0.18f * k, 0.2f, kNotes[k], brass, 0.5f, 0.015f, 0.04f);
    for (float f : kNotes)
        Tone(s, 0.75f, 2.1f, f, brass, 0.3f, 0.03f, 0.8f);
    return s;
}

Samples Warning()
{
    Samples s = Silence(0.5f);
    const std::vector<float> beep = {1.0f, 0.0f, 0.3f};
    Tone(s, 0.0f, 0.2f, 1320, beep, 0.8f, 0.005f, 0.02f);
    Tone(s, 0.25f, 0.2f, 990, beep, 0.8f, 0.005f, 0.02f);
    return s;
}

void Normalise(Samples& s)
{
    float peak = 0;
    for (float v : s)
        peak = std::max(peak, std::fabs(v));
    // Scales the loudest sample to 0.8, so a peak of 1.6 halves everything. Silence is left alone,
    // which avoids a division by zero.
    if (peak > 0)
        for (float& v : s)
            v *= 0.8f / peak;
}

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    // Low byte first whatever the host's order: 44100 (0xAC44) in four bytes becomes 44 AC 00 00.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

bool WriteWav(const std::string& path, const Samples& s, std::string& error)
{
    // RIFF/WAVE, PCM, 16-bit mono.
    const uint32_t data = static_cast<uint32_t>(s.size() * 2);
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    Put(out, 36 + data, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, 1, 2);
    Put(out, kRate, 4);
    Put(out, kRate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put(out, data, 4);
    // The clamp keeps the product inside int16_t; the cast to uint16_t hands Put the two's
    // complement bits of negative samples.
    for (float v : s)
        Put(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))), 2);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file != nullptr && std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // Buffered bytes may fail to reach the disk until the close, so its result counts too.
    if (file != nullptr)
        ok = std::fclose(file) == 0 && ok;
    if (!ok)
        error = "cannot write " + path;
    return ok;
}

bool Encode(const std::string& lame, const std::string& wav, const std::string& mp3, std::string& error)
{
    std::vector<std::string> args = {lame, "--quiet", "--noreplaygain", "-m", "m", "-b", "96", wav, mp3};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, lame.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        error = "cannot start " + lame;
        return false;
    }
    int status = 0;
    // Waiting also reaps the child. A death by signal fails at WIFEXITED, since WEXITSTATUS has a
    // meaning only after a normal exit.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = lame + " failed to encode " + mp3;
        return false;
    }
    return true;
}

struct SoundEntry {
    const char* path;
    std::function<Samples()> make;
};

const SoundEntry kSounds[] = {
    {"Zelvaran/Sounds/dianji.mp3", Click},
    {"Zelvaran/Sounds/fanye.wav", PageTurn},
    {"Zelvaran/Sounds/daoshu.wav", Tick},
    {"Zelvaran/Sounds/qipao.mp3", StartSignal},
    {"Zelvaran/Sounds/car.mp3", Engine},
    {"Zelvaran/Sounds/banjiang.mp3", Fanfare},
    {"Pelmorant/Sounds/START_WARN.mp3", Warning},
};

}  // namespace

bool WriteSounds(const std::string& root, const std::string& lame, std::string& error)
{
    for (const SoundEntry& sound : kSounds) {
        const std::string path = root + "/" + sound.path;
        if (!MakeParent(path, error))
            return false;
        Samples samples = sound.make();
        Normalise(samples);
        const bool mp3 = path.size() > 4 && path.compare(path.size() - 4, 4, ".mp3") == 0;
        if (!mp3) {
            if (!WriteWav(path, samples, error))
                return false;
            continue;
        }
        const std::string wav = path + ".tmp.wav";
        const bool ok = WriteWav(wav, samples, error) && Encode(lame, wav, path, error);
        // Runs on success and failure alike, and after Encode has waited for the encoder to finish
        // with the file.
        std::remove(wav.c_str());
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace pack
