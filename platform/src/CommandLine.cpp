/*
 * Turns the program's arguments into a HostOptions, refusing a bad value with a message before
 * anything runs. ParseCommandLine walks the arguments once and puts values through small checks
 * for numbers, server addresses, folders and writable files. The first failure fills error and
 * returns false, leaving in options what was already read. The one conflict between two options is
 * judged after the walk. TestOptions skips the parsing and gives a silent, headless, recording
 * setup.
 */
#include "platform/CommandLine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// The limits are also written out in kUsage and in the error messages, which do not follow a
// change made here.
constexpr float kMinScale = 0.25f;
constexpr float kMaxScale = 8.0f;
constexpr long kMaxStepMs = 60000;

// Ends the message for an unknown option. The names are typed here, in kUsage and in
// ParseCommandLine, so a new option needs all three.
const char kOptionList[] =
    "options: --help --headless --frames N --step-ms MS --script FILE --screenshot FILE --scale S "
    "--mute --seed N --server HOST:PORT --resources DIR";

const char kUsage[] =
    "usage: zelvaran [options]\n"
    "  --help              print this and exit\n"
    "  --server HOST:PORT  play against a game server over TCP (default: the practice server inside "
    "the program)\n"
    "  --seed N            seed of the inside server's draws, 0 to 4294967295 (default: random; not "
    "with --server)\n"
    "  --resources DIR     folder holding Zelvaran/ and Pelmorant/ (default: " ZELVARAN_DEFAULT_RESOURCES ")\n"
    "  --scale S           window scale, 0.25 to 8, fitted to the screen (default: 1, 1280x720)\n"
    "  --mute              no sound (default: sound on)\n"
    "  --headless          run off-screen on a virtual clock (default: a window)\n"
    "  --frames N          stop after N frames (default: no limit)\n"
    "  --step-ms MS        frame step of the virtual clock, 1 to 60000; in a window it replaces the "
    "real clock (default: 16)\n"
    "  --script FILE       input events to play, one a line: FRAME move|down|up|click X Y, FRAME "
    "char C|bs, FRAME wheel N, FRAME shot FILE, FRAME quit (default: none)\n"
    "  --screenshot FILE   write the last frame as PNG at exit (default: none)\n";

// The first character must be a digit because strtoull by itself skips blanks and takes a sign,
// turning -1 into a huge number. value may be overwritten even when the result is false.
bool ParseUnsigned(const char* text, unsigned long long max, unsigned long long& value)
{
    if (text == nullptr || *text < '0' || *text > '9') {
        return false;
    }
    // strtoull sets errno on overflow but does not clear it on success, so a stale error would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    value = std::strtoull(text, &end, 10);
    return errno == 0 && *end == '\0' && value <= max;
}

bool ValidServer(const std::string& server)
{
    // The last colon splits host from port: in localhost:7000 it is at 9, and 7000 is parsed. An
    // empty host, port 0 and a port above 65535 are refused; the host is not looked up.
    const size_t colon = server.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    unsigned long long port = 0;
    return ParseUnsigned(server.c_str() + colon + 1, 65535, port) && port > 0;
}

bool IsFolder(const std::string& path)
{
    struct stat info;
    // stat follows symbolic links, so a link to a folder counts; a path that cannot be examined
    // counts as no folder.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Whether a file can be written at path: its folder exists and takes files, and the path is
// not a folder or a file that cannot be written. Found out before a run rather than after it.
bool CanWriteFile(const std::string& path, std::string& why)
{
    if (IsFolder(path)) {
        why = "is a folder";
        return false;
    }
    const size_t slash = path.rfind('/');
    // out/a.png gives out, a.png gives the current folder, and /a.png gives the root, whose name
    // would otherwise come out empty.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (!IsFolder(folder)) {
        why = "folder '" + folder + "' does not exist";
        return false;
    }
    // Creating a file in a folder takes search permission as well as write permission.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        why = "folder '" + folder + "' cannot be written";
        return false;
    }
    if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0) {
        why = "cannot be written";
        return false;
    }
    return true;
}

// The game's two resource folders; a resource folder holds at least one of them.
constexpr const char* kPackFolders[] = {"Zelvaran", "Pelmorant"};

bool HoldsPack(const std::string& resources)
{
    for (const char* folder : kPackFolders) {
        if (IsFolder(resources + "/" + folder)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, HostOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i] != nullptr ? argv[i] : "";
        // An option with a value has to be listed here as well as in the chain below; otherwise
        // value stays null in its branch.
        const bool takesValue = option == "--frames" || option == "--step-ms" || option == "--script" ||
                                option == "--screenshot" || option == "--scale" || option == "--seed" ||
                                option == "--server" || option == "--resources";
        const char* value = nullptr;
        if (takesValue) {
            // The next argument is taken whatever it looks like: --frames --mute tries --mute as
            // the number and fails.
            if (i + 1 >= argc || argv[i + 1] == nullptr || argv[i + 1][0] == '\0') {
                error = "option " + option + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        unsigned long long number = 0;
        if (option == "--help") {
            // Nothing after --help is read, and the check of --seed against --server is skipped.
            options.help = true;
            return true;
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--mute") {
            options.mute = true;
        } else if (option == "--frames") {
            // The upper limit keeps the cast to a 32-bit int from overflowing.
            if (!ParseUnsigned(value, 1000000000ULL, number) || number == 0) {
                error = std::string("--frames wants a whole number of frames above 0, not '") + value + "'";
                return false;
            }
            options.frames = static_cast<int>(number);
        } else if (option == "--step-ms") {
            if (!ParseUnsigned(value, kMaxStepMs, number) || number == 0) {
                error = std::string("--step-ms wants milliseconds from 1 to 60000, not '") + value + "'";
                return false;
            }
            options.stepMs = static_cast<uint32_t>(number);
            options.stepSet = true;
        } else if (option == "--seed") {
            if (!ParseUnsigned(value, 0xFFFFFFFFULL, number)) {
                error = std::string("--seed wants a whole number from 0 to 4294967295, not '") + value + "'";
                return false;
            }
            options.seed = static_cast<uint32_t>(number);
            // 0 is a valid seed, so a flag has to tell a given seed from none.
            options.seedSet = true;
        } else if (option == "--scale") {
            errno = 0;
            char* end = nullptr;
            const float scale = std::strtof(value, &end);
            // nan would pass both range comparisons, since each is false for it, so isfinite is
            // needed. 1.5x stops at the x and is refused.
            if (errno != 0 || *end != '\0' || !std::isfinite(scale) || scale < kMinScale || scale > kMaxScale) {
                error = std::string("--scale wants a factor from 0.25 to 8, not '") + value + "'";
                return false;
            }
            options.scale = scale;
        } else if (option == "--script") {
            if (IsFolder(value)) {
                error = std::string("--script wants a file, and '") + value + "' is a folder";
                return false;
            }
            options.script = value;
        } else if (option == "--screenshot") {
            std::string why;
            if (!CanWriteFile(value, why)) {
                error = std::string("--screenshot: '") + value + "' " + why;
                return false;
            }
            options.screenshot = value;
        } else if (option == "--resources") {
            // A missing folder is reported at start-up, like the default one.
            if (IsFolder(value) && !HoldsPack(value)) {
                error = std::string("--resources: '") + value + "' holds neither Zelvaran/ nor Pelmorant/";
                return false;
            }
            options.resources = value;
        } else if (option == "--server") {
            if (!ValidServer(value)) {
                error = std::string("--server wants HOST:PORT, not '") + value + "'";
                return false;
            }
            options.server = value;
        } else {
            error = "unknown option '" + option + "' (" + kOptionList + ")";
            return false;
        }
    }
    // Judged after the loop so that the two options are refused together in either order.
    if (options.seedSet && !options.server.empty()) {
        error = "--seed sets the draws of the practice server inside the program and means nothing with --server";
        return false;
    }
    return true;
}

const char* Usage() { return kUsage; }

const char* DefaultResourceDir() { return ZELVARAN_DEFAULT_RESOURCES; }

HostOptions TestOptions(const std::string& resources)
{
    HostOptions options;
    options.headless = true;
    options.mute = true;
    options.recording = true;
    options.resources = resources;
    return options;
}

}  // namespace platform
