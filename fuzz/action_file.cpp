// The action-file reader of VLPartAnimation on arbitrary file contents, and the animation it
// makes played and drawn through the headless Host (the real drawing path, with the parts'
// rectangles and offsets as the file gives them).
//
// Input: u8 clock step (ms per frame), then the action file.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/CWnd.h"
#include "platform/CZRKGameFrameView.h"
#include "platform/Host.h"
#include "uikit/VLPartAnimation.h"

namespace {

constexpr const char* kImage = "Zelvaran/Image/num/shownum.png";
constexpr int kKey = 3;
constexpr int kFrames = 8;

class AnimationView : public CZRKGameFrameView {
public:
    VLPartAnimation* animation = nullptr;

    void draw(gcn::Graphics* graphics) override
    {
        CZRKGameFrameView::draw(graphics);
        if (animation != nullptr)
            animation->Draw(graphics);
    }
};

platform::Host* gHost = nullptr;
CWnd* gWindow = nullptr;
AnimationView* gView = nullptr;

const std::string& FilePath()
{
    static const std::string path = "/tmp/zelvaran-fuzz-action-" + std::to_string(getpid()) + ".act";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* pack = std::getenv("ZELVARAN_PACK_DIR");
    platform::HostOptions options = platform::TestOptions(pack != nullptr ? pack : ZELVARAN_FUZZ_PACK_DIR);
    // The smallest window scale: drawing takes the same paths over a sixteenth of the pixels.
    options.scale = 0.25f;
    gHost = new platform::Host(options);
    std::string error;
    if (!gHost->Start(error)) {
        std::fprintf(stderr, "action_file: %s\n", error.c_str());
        std::exit(1);
    }
    gWindow = new CWnd();
    gHost->SetMainWindow(gWindow);
    gView = new AnimationView();
    gHost->SetView(gView);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const uint32_t step = data[0];
    std::FILE* out = std::fopen(FilePath().c_str(), "wb");
    if (out == nullptr || std::fwrite(data + 1, 1, size - 1, out) != size - 1)
        std::abort();
    std::fclose(out);

    auto animation = std::make_unique<VLPartAnimation>(kImage, FilePath().c_str(), kKey, 400, 300, 0, true);
    // A second action from the same file, played once after the loop.
    const bool second = animation->LoadAction(FilePath().c_str(), kKey + 1);
    gView->animation = animation.get();
    animation->PlayAction(kKey, true, VLPART_LOOP);
    for (int i = 0; i < kFrames; ++i) {
        gHost->AdvanceClock(step);
        gHost->RunFrame();
        if (i == kFrames / 2 && second)
            animation->PlayAction(kKey + 1, true, VLPART_ONCE);
    }
    gView->animation = nullptr;
    gHost->ClearRecordings();
    return 0;
}
