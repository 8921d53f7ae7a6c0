#pragma once

// Sounds: the pack's short generated sounds (click, page turn, tick, start signal, engine loop,
// fanfare, warning). Each is synthesised from a fixed recipe, so the same build gives the same
// samples; .wav files are written directly, .mp3 files through Debian's lame encoder.

#include <string>

namespace pack {

// Writes every sound under root; lame is the path of the lame program.
bool WriteSounds(const std::string& root, const std::string& lame, std::string& error);

}  // namespace pack
