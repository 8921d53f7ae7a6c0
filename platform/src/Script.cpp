/*
 * Turns script text into ScriptEvent records sorted by frame. LoadScript reads the whole file into
 * memory and hands it to ParseScript, which takes one line at a time: cut the comment, split into
 * words, check the frame number, then check the arguments by verb. The first bad line ends the
 * parse with false and a message in error, and events then still holds the lines parsed before it.
 */
#include "platform/src/Script.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

constexpr long kMaxCoordinate = 100000;
constexpr long kMaxWheel = 100;

// Succeeds only if the whole text is a decimal number within low..high. strtol stops at the first
// character it cannot use, so '5x' leaves end on the x and fails, while '+5' passes. value may be
// overwritten even when the result is false.
bool ParseLong(const std::string& text, long low, long high, long& value)
{
    if (text.empty()) {
        return false;
    }
    // strtol reports overflow through errno but never clears it, so an old error would reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

}  // namespace

bool ParseScript(const std::string& text, const std::string& name, std::vector<ScriptEvent>& events,
                 std::string& error)
{
    events.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The cut ignores word boundaries: '5 char #' becomes '5 char ' and then fails for its
        // missing argument.
        const size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::vector<std::string> word;
        for (std::string w; words >> w;) {
            word.push_back(w);
        }
        if (word.empty()) {
            continue;
        }
        const std::string where = name + " line " + std::to_string(number) + ": ";
        ScriptEvent event;
        long frame = 0;
        // The lower bound of 1 also keeps negative numbers away from the unsigned cast below.
        if (!ParseLong(word[0], 1, LONG_MAX, frame)) {
            error = where + "a line starts with a frame number from 1, not '" + word[0] + "'";
            return false;
        }
        event.frame = static_cast<uint64_t>(frame);
        const std::string verb = word.size() > 1 ? word[1] : "";
        // Counts the words after frame and verb: '5 move 10 20' gives 2. A line with only a frame
        // number has an empty verb and ends in the unknown verb error.
        const size_t args = word.size() > 1 ? word.size() - 2 : 0;
        auto wantArgs = [&](size_t count, const char* form) {
            if (args != count) {
                error = where + "'" + verb + "' takes " + form;
                return false;
            }
            return true;
        };
        if (verb == "move" || verb == "down" || verb == "up" || verb == "click") {
            if (!wantArgs(2, "x y")) {
                return false;
            }
            long x = 0;
            long y = 0;
            if (!ParseLong(word[2], -kMaxCoordinate, kMaxCoordinate, x) ||
                !ParseLong(word[3], -kMaxCoordinate, kMaxCoordinate, y)) {
                error = where + "'" + verb + "' wants whole-number pixels x y";
                return false;
            }
            event.verb = verb == "move" ? ScriptEvent::kMove
                         : verb == "down" ? ScriptEvent::kDown
                         : verb == "up"   ? ScriptEvent::kUp
                                          : ScriptEvent::kClick;
            event.x = static_cast<int>(x);
            event.y = static_cast<int>(y);
        } else if (verb == "char") {
            if (!wantArgs(1, "one character or bs")) {
                return false;
            }
            // Backspace becomes character code 8. Any other word must be a single printable ASCII
            // character; a space cannot be given, because words are split at whitespace.
            if (word[2] == "bs") {
                event.value = 8;
            } else if (word[2].size() == 1 && static_cast<unsigned char>(word[2][0]) > ' ' &&
                       static_cast<unsigned char>(word[2][0]) < 0x7F) {
                event.value = static_cast<unsigned char>(word[2][0]);
            } else {
                error = where + "'char' wants one character or bs, not '" + word[2] + "'";
                return false;
            }
            event.verb = ScriptEvent::kChar;
        } else if (verb == "wheel") {
            long steps = 0;
            if (!wantArgs(1, "a number of steps")) {
                return false;
            }
            if (!ParseLong(word[2], -kMaxWheel, kMaxWheel, steps)) {
                error = where + "'wheel' wants steps from -100 to 100, not '" + word[2] + "'";
                return false;
            }
            event.verb = ScriptEvent::kWheel;
            event.value = static_cast<int>(steps);
        } else if (verb == "shot") {
            if (!wantArgs(1, "a file name")) {
                return false;
            }
            event.verb = ScriptEvent::kShot;
            event.file = word[2];
        } else if (verb == "quit") {
            if (!wantArgs(0, "nothing")) {
                return false;
            }
            event.verb = ScriptEvent::kQuit;
        } else {
            error = where + "unknown verb '" + verb + "' (move, down, up, click, char, wheel, shot, quit)";
            return false;
        }
        events.push_back(event);
    }
    // The sort must be stable, or a down and an up written for the same frame could change places.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

bool LoadScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error)
{
    // Binary mode may leave a carriage return at the end of a line; splitting into words drops it
    // as whitespace.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the script " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseScript(text.str(), path, events, error);
}

}  // namespace platform
