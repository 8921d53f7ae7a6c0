// A fully loaded client (the game dialog over a headless Host with the generated resource pack)
// taking a stream of server messages, with frames, timers, clicks and typing between them, as the
// platform would hand them over. One fresh dialog per input, so that an input alone decides what
// the client does. The view leaves its images and animations to the Host, which frees them when it
// goes, so a fresh Host takes over every kInputsPerHost inputs to bound the time and memory a long
// run takes (taking down a Host costs time square in the widgets left to it).
//
// Input: a sequence of operations, each one opcode byte and its operands (little-endian):
//   0 game message   u8 sub-command, then a payload
//   1 scene record   u8 game status, then a payload
//   2 time           u8 n: the clock moves on by n x 100 ms, then one frame runs
//   3 click          u16 x, u16 y (taken modulo the screen), then two frames run
//   4 typed char     u8 character, then one frame runs
//   5 press          u8 target: a click (as 3) inside one of the buttons and cells listed in
//                    fuzz/ClientTargets.h (taken modulo their count)
// A payload is u16 size, u8 fill, u16 offset, u8 n, then n bytes: size bytes of fill with the n
// bytes written from offset on (as far as they fit), so that a seed of a few bytes can carry a
// record of a thousand and a text field can run to its end without a NUL. Opcodes are taken
// modulo 6. Opcode 5 lets a short input press what clicks drive (a cell, then the confirm button;
// a claim; a page turn), where a random point would almost never land. An input ends where it
// has run kMaxFrames frames, so that no input is slow by length alone; one last frame draws the
// state the stream left.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/ClientTargets.h"
#include "platform/Host.h"
#include "shell/CGameClientDlg.h"
#include "uikit/LayoutFile.h"

namespace {

class Input {
public:
    Input(const uint8_t* data, std::size_t size) : mData(data), mSize(size) {}

    bool Empty() const { return mPos >= mSize; }
    uint8_t Byte() { return mPos < mSize ? mData[mPos++] : 0; }
    uint16_t Word()
    {
        const uint16_t low = Byte();
        return static_cast<uint16_t>(low | Byte() << 8);
    }
    // A payload as above, in a buffer of exactly its size (so a read past it is caught).
    std::vector<uint8_t> Payload()
    {
        const std::size_t size = Word();
        std::vector<uint8_t> bytes(size, Byte());
        const std::size_t offset = Word();
        std::size_t n = Byte();
        if (n > mSize - mPos)
            n = mSize - mPos;
        for (std::size_t i = 0; i < n; ++i)
            if (offset + i < size)
                bytes[offset + i] = mData[mPos + i];
        mPos += n;
        return bytes;
    }

private:
    const uint8_t* mData;
    std::size_t mSize;
    std::size_t mPos = 0;
};

// The points opcode 5 presses, in the order of client_targets.
std::vector<client_targets::Point> gTargets;

void MakeTargets(const std::string& pack)
{
    struct Placed {
        const char* image;
        int32_t tag;
    };
    const Placed placed[5] = {{"zv_zh_btn_lastpage", 2}, {"zv_zh_btn_nextpage", 3}, {"zv_zh_btn_close", 4},
                              {"zv_zh_btn_close", 6}, {"zv_add_btn_add", 7}};
    client_targets::Point chasePanel[5] = {};
    for (int k = 0; k < 5; ++k) {
        ATT_RECORD record{};
        const std::string path = pack + "/Zelvaran/Image/zhuihao/" + placed[k].image + ".att";
        if (layout::FindRecord(path.c_str(), placed[k].tag, record) == layout::Lookup::kFound)
            chasePanel[k] = {record.posX, record.posY};
    }
    gTargets.clear();
    client_targets::ForEachTarget(chasePanel, [](client_targets::Point p) { gTargets.push_back(p); });
    if (gTargets.size() != client_targets::kCount) {
        std::fprintf(stderr, "server_messages: %zu targets, not %d\n", gTargets.size(), client_targets::kCount);
        std::exit(1);
    }
}

constexpr int kInputsPerHost = 8;
constexpr uint64_t kMaxFrames = 64;

// Never destroyed at exit: guichan's own statics may be gone by then.
platform::Host* gHost = nullptr;
int gInputs = 0;

void StartHost()
{
    delete gHost;
    const char* env = std::getenv("ZELVARAN_PACK_DIR");
    const std::string pack = env != nullptr ? env : ZELVARAN_FUZZ_PACK_DIR;
    MakeTargets(pack);
    platform::HostOptions options = platform::TestOptions(pack);
    // The smallest window scale: drawing takes the same paths over a sixteenth of the pixels.
    options.scale = 0.25f;
    gHost = new platform::Host(options);
    std::string error;
    if (!gHost->Start(error)) {
        std::fprintf(stderr, "server_messages: %s\n", error.c_str());
        std::exit(1);
    }
}

const void* DataOf(const std::vector<uint8_t>& bytes)
{
    return bytes.empty() ? nullptr : bytes.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (gInputs++ % kInputsPerHost == 0)
        StartHost();
    platform::Host& host = *gHost;
    auto dialog = std::make_unique<CGameClientDlg>();
    host.SetDialog(dialog.get());
    host.SetView(dialog->GetZrkGameView());
    if (!dialog->InitClientFrame() || !host.RunFrame())
        std::abort();

    Input in(data, size);
    const uint64_t lastFrame = host.FrameCount() + kMaxFrames;
    while (!in.Empty() && host.FrameCount() < lastFrame) {
        switch (in.Byte() % 6) {
        case 0: {
            const WORD subCommand = in.Byte();
            const std::vector<uint8_t> payload = in.Payload();
            dialog->OnGameMessage(subCommand, DataOf(payload), static_cast<WORD>(payload.size()));
            break;
        }
        case 1: {
            const BYTE status = in.Byte();
            const std::vector<uint8_t> payload = in.Payload();
            dialog->OnGameSceneMessage(status, 0, DataOf(payload), static_cast<WORD>(payload.size()));
            break;
        }
        case 2:
            host.AdvanceClock(in.Byte() * 100u);
            host.RunFrame();
            break;
        case 3: {
            const int x = in.Word() % platform::kScreenWidth;
            const int y = in.Word() % platform::kScreenHeight;
            host.InjectClick(x, y);
            host.RunFrame();
            host.RunFrame();
            break;
        }
        case 4:
            host.InjectChar(in.Byte());
            host.RunFrame();
            break;
        case 5: {
            const client_targets::Point& target = gTargets[in.Byte() % client_targets::kCount];
            host.InjectClick(target.x, target.y);
            host.RunFrame();
            host.RunFrame();
            break;
        }
        }
        host.ClearRecordings();
    }
    host.RunFrame();

    host.SetView(nullptr);
    host.SetDialog(nullptr);
    dialog.reset();
    host.ClearRecordings();
    return 0;
}
