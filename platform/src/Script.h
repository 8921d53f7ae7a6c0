// Script: the input script of the platform contract, one event a line: FRAME VERB ARGS.
//
// Frames count from 1 (the first frame the program runs). Verbs: move x y, down x y, up x y,
// click x y (down in that frame, up in the next), char c (one character, or bs for backspace),
// wheel n, shot file, quit. '#' starts a comment; blank lines are skipped. Any other line is an
// error naming the file and line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ScriptEvent {
    enum Verb { kMove, kDown, kUp, kClick, kChar, kWheel, kShot, kQuit };
    uint64_t frame = 0;
    Verb verb = kMove;
    int x = 0;
    int y = 0;
    int value = 0;     // character or wheel steps
    std::string file;  // shot
};

// Reads the script at path into events, in frame order (lines of one frame in file order).
bool LoadScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);

// Parses the text of a script; name is used in messages.
bool ParseScript(const std::string& text, const std::string& name, std::vector<ScriptEvent>& events,
                 std::string& error);

}  // namespace platform
