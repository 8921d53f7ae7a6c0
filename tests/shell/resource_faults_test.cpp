#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "common/Protocol.h"
#include "platform/link/LinkFactory.h"
#include "shell/PracticePeer.h"
#include "tests/shell/ShellFixture.h"
#include "uikit/LayoutFileWriter.h"

// The whole client started as the program starts it, on a copy of the generated pack with one
// resource broken: a missing image, layout file, layout tag, sound or font, a layout file cut
// short, a FIFO or a folder in place of a file, or an image too large to decode. Each fault is
// reported once (a message box for the layout files, one line on stderr for the others) however
// often the resource is used, and the player can still bet: a batch of two dragon-tiger bets goes
// to the practice server inside the client and is accepted.

namespace {

namespace fs = std::filesystem;

constexpr int32_t kStartGold = 10000000;
constexpr int32_t kGoldPerUnit = 10000;

enum class Fault {
    kRemove,      // the file is gone
    kCutShort,    // the layout file ends inside its first record
    kOtherTag,    // the layout file holds one record, of a tag nobody asks for
    kNoFonts,     // fontconfig knows no font at all
    kFifo,        // a FIFO that nothing writes to
    kFolder,      // an empty folder
    kHugeImage,   // a valid PNG of 20000 x 20000 pixels
};

// Writes a PNG of one-bit grey pixels, all black: a small file however large the picture.
void WriteBlackPng(const fs::path& file, uint32_t width, uint32_t height)
{
    std::string out("\x89PNG\r\n\x1A\n", 8);
    const auto chunk = [&out](const char* type, const std::string& data) {
        std::string body(type, 4);
        body += data;
        const auto put32 = [&out](uint32_t value) {
            for (int shift = 24; shift >= 0; shift -= 8)
                out += static_cast<char>(value >> shift & 0xFF);
        };
        put32(static_cast<uint32_t>(data.size()));
        out += body;
        put32(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    };
    std::string header;
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header += static_cast<char>(value >> shift & 0xFF);
    header += std::string("\x01\x00\x00\x00\x00", 5);  // depth 1, grey, deflate, no filter, no interlace
    chunk("IHDR", header);
    // Each row: filter byte 0, then width bits of 0.
    const std::string row(1 + (width + 7) / 8, '\0');
    z_stream stream{};
    ASSERT_EQ(deflateInit(&stream, 9), Z_OK);
    std::string data;
    char buffer[1 << 16];
    for (uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        int rc = Z_OK;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            rc = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            data.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0 || (last && rc != Z_STREAM_END));
    }
    deflateEnd(&stream);
    chunk("IDAT", data);
    chunk("IEND", "");
    std::ofstream(file, std::ios::binary) << out;
}

// Watches a FIFO of the pack for a reader that waits on it. A client that opens only regular
// files has the FIFO open for microseconds and is done with it well within a second; one that
// waits is still there after a second. Such a reader is let go (it reads the end of the file),
// so that a client that would hang fails the test instead.
class FifoWatch {
public:
    explicit FifoWatch(fs::path fifo) : mFifo(std::move(fifo)), mThread([this] { Run(); }) {}
    ~FifoWatch()
    {
        mStop = true;
        mThread.join();
    }
    bool SawWaitingReader() const { return mWaiting; }

private:
    void Run()
    {
        const auto start = std::chrono::steady_clock::now();
        while (!mStop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (std::chrono::steady_clock::now() - start < std::chrono::seconds(1))
                continue;
            // Opening the writing end without blocking works only while a reader opens or reads.
            const int end = open(mFifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (end >= 0) {
                mWaiting = true;
                close(end);
            }
        }
    }

    fs::path mFifo;
    std::atomic<bool> mStop{false};
    std::atomic<bool> mWaiting{false};
    std::thread mThread;
};

// A line on stderr: what went wrong and the name it names.
struct Report {
    std::string what;
    std::string name;
};

struct FaultCase {
    const char* name;
    Fault fault;
    const char* file;  // below the pack
    bool sound;        // with a sound device (the dummy one), so that sounds are loaded
    std::vector<Report> reportedOnce;       // lines on stderr, each exactly once (UTF-8)
    std::vector<std::string> boxes;         // message-box texts in order (code page 936)
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class ResourceFaults : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override
    {
        const FaultCase& c = GetParam();
        mPack = fs::temp_directory_path() / ("zelvaran_faults_" + std::to_string(getpid()) + "_" + c.name);
        fs::remove_all(mPack);
        fs::copy(ZELVARAN_TEST_PACK_DIR, mPack, fs::copy_options::recursive);
        ApplyFault(c);

        platform::HostOptions options = platform::TestOptions(mPack.string());
        options.mute = !c.sound;
        mHost = std::make_unique<platform::Host>(options);
        // Everything the program reports from its start to the end of the bet.
        ::testing::internal::CaptureStderr();
        mCapturing = true;
        std::string error;
        ASSERT_TRUE(mHost->Start(error)) << error;
        mDialog = std::make_unique<CGameClientDlg>();
        mHost->SetDialog(mDialog.get());
        mHost->SetView(mDialog->GetZrkGameView());
        ASSERT_TRUE(mDialog->InitClientFrame());
        platform::LinkOptions link;
        link.seed = 7;
        link.seedSet = true;
        link.inProcessPeer = PracticePeer::Create;
        std::unique_ptr<platform::ServerLink> server = platform::CreateLink(link, error);
        ASSERT_NE(server, nullptr) << error;
        mHost->SetLink(std::move(server));
        mHost->RunFrames(5);
    }

    void TearDown() override
    {
        StopCapture();
        if (mHost != nullptr) {
            mHost->SetLink(nullptr);
            mHost->SetView(nullptr);
            mHost->SetDialog(nullptr);
        }
        mDialog.reset();
        mHost.reset();
        if (mFifoWatch != nullptr) {
            const bool waiting = mFifoWatch->SawWaitingReader();
            mFifoWatch.reset();
            EXPECT_FALSE(waiting) << "the client waited on the FIFO " << GetParam().file;
        }
        if (mNoFonts) {
            if (mFontConfigBefore.empty())
                unsetenv("FONTCONFIG_FILE");
            else
                setenv("FONTCONFIG_FILE", mFontConfigBefore.c_str(), 1);
        }
        std::error_code ignored;
        fs::remove_all(mPack, ignored);
    }

    void ApplyFault(const FaultCase& c)
    {
        const fs::path file = mPack / c.file;
        std::string error;
        switch (c.fault) {
        case Fault::kRemove:
            ASSERT_TRUE(fs::remove(file)) << file;
            break;
        case Fault::kCutShort:
            ASSERT_GT(fs::file_size(file), 10u);
            fs::resize_file(file, 10);
            break;
        case Fault::kOtherTag:
            ASSERT_TRUE(layout::LayoutFileWriter().AddPlain(99, 100, 100).Write(file.string(), error)) << error;
            break;
        case Fault::kFifo:
            ASSERT_TRUE(fs::remove(file)) << file;
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0) << file;
            mFifoWatch = std::make_unique<FifoWatch>(file);
            break;
        case Fault::kFolder:
            ASSERT_TRUE(fs::remove(file)) << file;
            ASSERT_TRUE(fs::create_directory(file)) << file;
            break;
        case Fault::kHugeImage:
            WriteBlackPng(file, 20000, 20000);
            break;
        case Fault::kNoFonts: {
            // A configuration without a single font folder.
            const fs::path config = mPack / "fonts.conf";
            std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
            const char* before = std::getenv("FONTCONFIG_FILE");
            mFontConfigBefore = before != nullptr ? before : "";
            mNoFonts = true;
            setenv("FONTCONFIG_FILE", config.c_str(), 1);
            break;
        }
        }
    }

    std::string StopCapture()
    {
        if (mCapturing) {
            mCapturing = false;
            mStderr = ::testing::internal::GetCapturedStderr();
        }
        return mStderr;
    }

    void Press(int x, int y)
    {
        mHost->InjectClick(x, y);
        mHost->RunFrames(2);
    }

    CZRKGameClientViewTestPeer Peer()
    {
        return CZRKGameClientViewTestPeer(*static_cast<CZRKGameClientView*>(mDialog->GetZrkGameView()));
    }

    fs::path mPack;
    std::unique_ptr<platform::Host> mHost;
    std::unique_ptr<CGameClientDlg> mDialog;
    bool mCapturing = false;
    std::string mStderr;
    bool mNoFonts = false;
    std::string mFontConfigBefore;
    std::unique_ptr<FifoWatch> mFifoWatch;
};

// Lines of text that tell what of anything, and of name.
std::size_t Lines(const std::string& text, const Report& report, bool named)
{
    std::size_t count = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (line.find(report.what) != std::string::npos && (!named || line.find(report.name) != std::string::npos))
            ++count;
        start = end + 1;
    }
    return count;
}

TEST_P(ResourceFaults, AreReportedOnceAndTheTableStaysPlayable)
{
    const FaultCase& c = GetParam();
    ASSERT_EQ(Peer().PeriodState(), PERIOD_STATE_OPEN);
    ASSERT_EQ(Peer().Gold(), kStartGold);
    // A fault's boxes stand in the window one after the other; the player dismisses each.
    std::size_t dismissed = 0;
    while (mHost->ShownMessageBox() != nullptr && dismissed <= c.boxes.size()) {
        mHost->InjectChar('\r');
        mHost->RunFrame();
        ++dismissed;
    }
    EXPECT_EQ(dismissed, c.boxes.size());

    // Dragon and tiger of place 1, three units each, on the dragon-tiger tab.
    Press(418 + 10, 10 + 10);
    ASSERT_EQ(Peer().Tab(), BET_KIND_DRAGON_TIGER);
    const BET_CELL& dragon = Peer().DragonTigerCell(1, true);
    const BET_CELL& tiger = Peer().DragonTigerCell(1, false);
    Press(dragon.x + 10, dragon.y + 10);
    Press(tiger.x + 10, tiger.y + 10);
    mHost->InjectChar('3');
    mHost->RunFrame();
    ASSERT_EQ(Peer().Units(), 3);
    Press(785 + 10, 615 + 10);
    mHost->RunFrames(60);  // the answers, and a second of frames drawn with the fault

    int bets = 0;
    for (const platform::SentMessage& sent : mHost->Sends())
        bets += sent.mainCmd == GAME_MAIN_ID && sent.subCmd == SUB_GF_PLACE_BET ? 1 : 0;
    EXPECT_EQ(bets, 2);
    EXPECT_TRUE(Peer().PopupBetPlaced());
    EXPECT_EQ(Peer().Gold(), kStartGold - 2 * 3 * kGoldPerUnit);

    const std::string reported = StopCapture();
    for (const Report& report : c.reportedOnce) {
        SCOPED_TRACE(report.what + " " + report.name);
        EXPECT_EQ(Lines(reported, report, true), 1u) << reported;
    }
    // Nothing else of the kind: a single fault is reported, and only once.
    if (c.reportedOnce.size() == 1) {
        EXPECT_EQ(Lines(reported, c.reportedOnce[0], false), 1u) << reported;
    }
    std::vector<std::string> boxes;
    for (const platform::MessageBoxRecord& box : mHost->MessageBoxes())
        boxes.push_back(box.text);
    EXPECT_EQ(boxes, c.boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceFaults,
    ::testing::Values(
        // Drawn in every frame.
        FaultCase{"BackgroundImageMissing", Fault::kRemove, "Zelvaran/Image/background.jpg", false,
                  {{"cannot load image", "Image/background.jpg"}}, {}},
        // Loaded by 200 cell images (the single and combination boards).
        FaultCase{"CellImageMissing", Fault::kRemove, "Zelvaran/Image/bt/bt_danzhu_in.png", false,
                  {{"cannot load image", "bt/bt_danzhu_in.png"}}, {}},
        // Read for both close buttons of the chase panel.
        FaultCase{"LayoutFileMissing", Fault::kRemove, "Zelvaran/Image/zhuihao/zv_zh_btn_close.att", false, {},
                  {"打开文件失败:Zelvaran/Image/zhuihao/zv_zh_btn_close.att",
                   "打开文件失败:Zelvaran/Image/zhuihao/zv_zh_btn_close.att"}},
        FaultCase{"LayoutTagMissing", Fault::kOtherTag, "Zelvaran/Image/zhuihao/zv_add_btn_add.att", false, {},
                  {"没有找到按钮标签:7"}},
        FaultCase{"LayoutFileCutShort", Fault::kCutShort, "Zelvaran/Image/zhuihao/zv_zh_bg.att", false, {},
                  {"没有找到图片标签:1"}},
        // Played by both cell clicks.
        FaultCase{"ClickSoundMissing", Fault::kRemove, "Zelvaran/Sounds/dianji.mp3", true,
                  {{"cannot load sound", "Sounds/dianji.mp3"}}, {}},
        // Neither waited on nor decoded: reported as missing.
        FaultCase{"ImageIsAFifo", Fault::kFifo, "Zelvaran/Image/nowbet.png", false,
                  {{"cannot load image", "Image/nowbet.png: not a regular file"}}, {}},
        FaultCase{"ImageIsAFolder", Fault::kFolder, "Zelvaran/Image/background.jpg", false,
                  {{"cannot load image", "Image/background.jpg: not a regular file"}}, {}},
        FaultCase{"LayoutFileIsAFifo", Fault::kFifo, "Zelvaran/Image/zhuihao/zv_zh_btn_close.att", false, {},
                  {"打开文件失败:Zelvaran/Image/zhuihao/zv_zh_btn_close.att",
                   "打开文件失败:Zelvaran/Image/zhuihao/zv_zh_btn_close.att"}},
        FaultCase{"SoundIsAFifo", Fault::kFifo, "Zelvaran/Sounds/dianji.mp3", true,
                  {{"cannot load sound", "Sounds/dianji.mp3: not a regular file"}}, {}},
        // A 6 KiB file that would take 400 MB to decode (1.6 GB as a texture).
        FaultCase{"ImageTooLarge", Fault::kHugeImage, "Zelvaran/Image/nowbet.png", false,
                  {{"cannot load image", "Image/nowbet.png: 20000x20000 pixels"}}, {}},
        // Fifteen fonts of one face and one of another.
        FaultCase{"NoFontAtAll", Fault::kNoFonts, "", false,
                  {{"cannot open font", u8"'宋体'"}, {"cannot open font", u8"'微软雅黑'"}}, {}}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
