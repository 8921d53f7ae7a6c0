// CommandLine: the options of the zelvaran program and of a platform Host.
//
// ParseCommandLine reads the options of the platform contract (--headless, --frames N,
// --step-ms MS, --script FILE, --screenshot FILE, --scale S, --mute, --seed N, --server HOST:PORT,
// --resources DIR) and --help, which ends the reading; a bad option gives false and one line
// saying what is wrong. It checks forms and ranges, that --script does not name a folder, that a
// --resources folder holds Zelvaran/ or Pelmorant/, that the --screenshot file can be written
// (its folder exists) and that --seed, which seeds the practice server inside the program, does
// not come with --server; whether other files and folders exist is checked when the program starts.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct HostOptions {
    bool help = false;       // --help: print Usage() and exit
    bool headless = false;
    int frames = 0;          // 0: no limit
    uint32_t stepMs = 16;    // frame step of the virtual clock
    bool stepSet = false;    // --step-ms given: the virtual clock also replaces the real one in a window
    std::string script;      // input script, "" for none
    std::string screenshot;  // PNG of the last frame at exit, "" for none
    float scale = 1.0f;      // window scale, 0.25 to 8
    bool mute = false;       // no sound device
    uint32_t seed = 0;
    bool seedSet = false;
    std::string server;      // HOST:PORT, "" for the embedded practice server
    std::string resources;   // "" for DefaultResourceDir()
    bool recording = false;  // keep recordings of sends and sounds (tests)
    // Draws every frame the plain way, without the shortcuts that keep its pixels (opaque images
    // copied, transparent parts skipped, texts rendered in their colour, no clear under a covered
    // screen): the reference the tests compare the pixels with. ZELVARAN_PLAIN_DRAWING=1 sets it too.
    bool plainDrawing = false;
};

// Parses argv[1] .. argv[argc - 1] into options (which keeps its values for options not given).
bool ParseCommandLine(int argc, const char* const* argv, HostOptions& options, std::string& error);

// The usage text of --help: one line an option, with its default.
const char* Usage();

// The resource folder built with the program (the generated pack).
const char* DefaultResourceDir();

// Options for tests: headless, muted, recording, virtual clock with 16 ms frames.
HostOptions TestOptions(const std::string& resources);

}  // namespace platform
