/*
 * Builds the surroundings of a view test: a temporary folder of generated bitmaps and layout
 * files, a headless Host that reads from it, and a view handed to that Host. The folder has to be
 * filled before the view loads, so SetUp writes the standard files first, unless the test brings
 * its own, and leaves the loading to the first frame, which Load runs. Clicks are injected into
 * the Host and take effect while frames run. TearDown detaches the view and the window from the
 * Host before either is destroyed. The peer functions flatten the view's separate image and cell
 * members into lists that a test can loop over.
 */
#include "tests/view/ViewTestSupport.h"

#include <fstream>

namespace fs = std::filesystem;

// The list is kept by hand, so a new image member of the view has to be added here and to the
// count in the header. It holds the pointers as they are at the moment of the call; a list taken
// before the view loads does not follow the load.
std::vector<const ZRKHgeImage*> CZRKGameClientViewTestPeer::Images(CZRKGameClientView& v)
{
    std::vector<const ZRKHgeImage*> images = {
        v.mLightRedImage, v.mLightGreenImage, v.mRaceStripImage, v.mGainPanelImage, v.mNowBetImage,
        v.mNowWaitImage, v.mWaitHintImage, v.mBeginBlueImage, v.mBeginYellowImage, v.mNoBeginBlueImage,
        v.mNoBeginYellowImage, v.mMidBigBackImage, v.mMidBigGoImage, v.mBackgroundImage, v.mRaceFrameImage,
        v.mFinishLineImage, v.mCaretImage, v.mCarHeaderImage, v.mSingleComboPanelImage,
        v.mDragonTigerPanelImage, v.mDragonTigerColumnImage, v.mBigSmallHeaderImage, v.mOddEvenHeaderImage,
        v.mDragonTigerHeaderImage, v.mBigIconImage, v.mSmallIconImage, v.mOddIconImage, v.mEvenIconImage,
        v.mDragonIconImage, v.mTigerIconImage, v.mSumPanelImage, v.mSumLowerPanelImage,
        v.mRaceBackgroundImages[0], v.mRaceBackgroundImages[1], v.mWatchHeaderImage, v.mBackFrameImage,
        v.mComboFlagImage, v.mNumberRedImageA, v.mNumberRedImageB, v.mCarNumberDigits, v.mOddsDigits,
        v.mWatchPeriodDigits, v.mHeaderDigits, v.mBeginBlueDigits, v.mBeginYellowDigits, v.mMidBigDigits,
        v.mHintBackdropImage, v.mOkIconImage, v.mBetPlacedTextImage, v.mWonBackdropImage, v.mWonTextImage,
        v.mWonDigits, v.mOnGoingImage, v.mFinishImage, v.mNoChaseTextImage, v.mChaseTotalTextImage,
        v.mChaseTotalDigits, v.mChaseTotalGoldImage, v.mNotEnoughGoldTextImage, v.mHintIconImage,
        v.mChaseNumberDigits, v.mGameTimeDigits,
    };
    for (BET_CELL* cell : Cells(v))
        images.push_back(cell->image);
    return images;
}

// Flattens the boards one after another, so a position in the result identifies its board: the
// first four boards and the dragon-tiger cells take 100 + 100 + 20 + 20 + 10 = 250 places, the sum
// class cells are 250 to 254 and the exact sums 255 to 276.
std::vector<BET_CELL*> CZRKGameClientViewTestPeer::Cells(CZRKGameClientView& v)
{
    std::vector<BET_CELL*> cells;
    // Takes a pointer to the first cell and walks on from there, which works for the
    // two-dimensional boards because their rows lie one after another in memory. The counts are
    // plain numbers and must follow any change in a board's size.
    auto add = [&cells](BET_CELL* first, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            cells.push_back(first + i);
    };
    add(&v.mSingleCells[0][0], 100);
    add(&v.mComboCells[0][0], 100);
    add(&v.mBigSmallCells[0][0], 20);
    add(&v.mOddEvenCells[0][0], 20);
    add(&v.mDragonTigerCells[0][0], 10);
    add(&v.mSumClassCells[0], 5);
    add(&v.mExactSumCells[0], 22);
    return cells;
}

namespace view_test {

// Names include their subfolder, which Resources::Image creates on demand. The .jpg names get
// bitmap content like all the others.
const std::vector<std::string> kViewImageFiles = {
    "light_red.png", "light_green.png", "backin2.jpg", "downmouse.png", "nowbet.png", "nowwait.png",
    "zv_top_hint03.png", "begin_lan.png", "begin_huang.png", "nobegin_lan.png", "nobegin_huang.png",
    "midbigback.png", "midbiggo.png", "background.jpg", "background2.png", "end.png", "gb.png",
    "dzzh_car.png", "up_danzhu.png", "longhuUp3.png", "longhuUpdaxiao.png", "longhuUpdanshuang.png",
    "longhuUplonghu.png", "zv_icon_big.png", "zv_icon_small.png", "zv_icon_single.png", "zv_icon_double.png",
    "zv_icon_dragon.png", "zv_icon_tiger.png", "GYJleftdown.png", "backin.png", "guankan_up_black.png",
    "backframe.png", "zv_icon_flag.png", "zv_bg_hint.png", "zv_icon_ok.png", "zv_tex_hint03.png",
    "zv_bg_account.png", "zv_tex_get.png", "zv_tex_on_going.png", "zv_tex_finish.png", "zv_tex_hint04.png",
    "zv_tex_hint01.png", "zv_tex_hint_gold.png", "zv_tex_hint02.png", "zv_icon_hint.png",
    "zv_tex_doing_blue.png", "zv_tex_doing_yellow.png", "bt/bt_danzhu.png", "bt/bt_zuhe.png",
    "bt/bt_longhu.png", "bt/bt_gyj.png", "bt/bt_guankan.png", "bt/bt_xiazhujilu.png",
    "bt/bt_wangqikaijiang.png", "bt/bt_queren.png", "bt/bt_zhuihao.png", "bt/bt_bangzhu.png",
    "bt/bt_front.png", "bt/zv_btn_public.png", "bt/zv_btn_enter.png", "bt/bt_zuhe_qianN.png",
    "bt/bt_danzhu_in.png", "bt/bt_longhuli.png", "bt/bt_GYJli.png", "num/number_red.png", "num/shownum.png",
    "num/num_prilv.png", "num/show_qi.png", "num/rightup.png", "num/beginidx_lan.png",
    "num/beginidx_huang.png", "num/midbig.png", "num/zv_num_get.png", "num/zv_num_gold.png",
    "zhuihao/zv_zh_bg.png", "zhuihao/zv_add_bg_look.png", "zhuihao/zv_zh_btn_close.png",
    "zhuihao/zv_add_btn_add.png", "zhuihao/zv_zh_btn_lastpage.png", "zhuihao/zv_zh_btn_nextpage.png",
    "zhuihao/zv_add_btn_look.png", "zhuihao/zv_zh_num.png", "lutime/zv_txt_gametime.png",
    "lutime/zv_sign_colon.png", "lutime/zv_sign_line.png", "lutime/zv_num_gametime.png",
    "help/btn_roll_up.png", "help/btn_roll_down.png", "help/zv_btn_close.png", "animation/flag.png",
};

const std::vector<std::string> kSceneImageFiles = {
    "help/zv_bg_rule.png", "help/zv_tex_rule.png", "help/btn_roll.png", "animation/car_left.png",
    "animation/zv_eff_tyre.png", "animation/zv_eff_caidai.png", "car/zv_image_s_car1.png",
    "car/zv_image_s_car2.png", "car/zv_image_s_car3.png", "car/zv_image_s_car4.png",
    "car/zv_image_s_car5.png", "car/zv_image_s_car6.png", "car/zv_image_s_car7.png",
    "car/zv_image_s_car8.png", "car/zv_image_s_car9.png", "car/zv_image_s_car10.png",
    "end/zv_image_car1.png", "end/zv_image_car2.png", "end/zv_image_car3.png", "end/zv_image_car4.png",
    "end/zv_image_car5.png", "end/zv_image_car6.png", "end/zv_image_car7.png", "end/zv_image_car8.png",
    "end/zv_image_car9.png", "end/zv_image_car10.png", "end/zv_image_fist.png", "end/zv_image_second.png",
    "end/zv_image_third.png", "endshow.png",
};

namespace {

// Appends the low bytes of value, lowest first, whatever the byte order of the machine. For
// example, 2835 is 0x0B13, so four bytes of it come out as 13 0B 00 00.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// An uncompressed 24-bit bitmap of one colour.
std::vector<uint8_t> SolidBitmap(int width, int height, uint32_t rgb)
{
    // Bitmap rows are padded to a multiple of four bytes. A width of 322 gives 966 bytes of colour
    // and, by (966 + 3) / 4 * 4, a row of 968; a width of 8 gives 24 and needs no padding.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    // The size of the whole file: 54 bytes of headers plus the pixels. An 8 x 4 image has 4 rows
    // of 24 bytes, so 150 in all.
    PutLe(out, 54 + pixelBytes, 4);
    PutLe(out, 0, 4);
    PutLe(out, 54, 4);
    PutLe(out, 40, 4);
    PutLe(out, static_cast<uint32_t>(width), 4);
    // A positive height means that rows are stored from the bottom up. With a single colour the
    // order makes no difference, but it would for a pattern.
    PutLe(out, static_cast<uint32_t>(height), 4);
    PutLe(out, 1, 2);
    PutLe(out, 24, 2);
    PutLe(out, 0, 4);
    PutLe(out, pixelBytes, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixels are stored blue, green, red, so the low byte of rgb goes first: 0x203040 is
            // written as 40 30 20.
            out.push_back(static_cast<uint8_t>(rgb));
            out.push_back(static_cast<uint8_t>(rgb >> 8));
            out.push_back(static_cast<uint8_t>(rgb >> 16));
        }
        // Adds the bytes between the colour data and rowBytes, two per row at a width of 322.
        // Without them the file would be shorter than its header says and each row after the first
        // would be read from the wrong place.
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

}  // namespace

Resources::Resources()
{
    std::string pattern = (fs::temp_directory_path() / "zelvaran-view-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it gets a writable copy that ends in a zero
    // byte instead of the string itself.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* dir = mkdtemp(buffer.data());
    if (dir == nullptr)
        ADD_FAILURE() << "cannot create a temporary resource folder";
    else
        mDir = dir;
    fs::create_directories(fs::path(mDir) / "Zelvaran" / "Image");
}

Resources::~Resources()
{
    // The error_code overload reports file system errors through its argument. The throwing one
    // could end the whole test program here, since destructors are noexcept by default.
    std::error_code ignored;
    fs::remove_all(mDir, ignored);
}

// Writing a path again is meant to replace the earlier image; TableImages and the fixtures with
// their own images rely on it. A failed write ends only this function and marks the test as
// failed, while the caller goes on.
void Resources::Image(const std::string& path, int width, int height, uint32_t rgb)
{
    const fs::path file = fs::path(mDir) / path;
    fs::create_directories(file.parent_path());
    const std::vector<uint8_t> bytes = SolidBitmap(width, height, rgb);
    std::string error;
    ASSERT_TRUE(layout::WriteBytes(file.string(), bytes, error)) << error;
}

void Resources::Layout(const std::string& path, const layout::LayoutFileWriter& writer)
{
    const fs::path file = fs::path(mDir) / path;
    fs::create_directories(file.parent_path());
    std::string error;
    ASSERT_TRUE(writer.Write(file.string(), error)) << error;
}

// The numbers are tag, x and y. Tags 2, 3, 4, 6 and 7 are the positions that chase_test.cpp clicks
// as previous page, next page, close, detail close and add, so both places have to change
// together.
void Resources::AllLayouts()
{
    const std::string chase = "Zelvaran/Image/zhuihao/";
    Layout(chase + "zv_zh_bg.att", layout::LayoutFileWriter().AddPages(1, 400, 180, 1));
    Layout(chase + "zv_add_bg_look.att", layout::LayoutFileWriter().AddPlain(5, 380, 300));
    Layout(chase + "zv_zh_btn_close.att",
           layout::LayoutFileWriter().AddPlain(4, 820, 190).AddPlain(6, 800, 310));
    Layout(chase + "zv_add_btn_add.att", layout::LayoutFileWriter().AddPlain(7, 600, 380));
    Layout(chase + "zv_zh_btn_lastpage.att", layout::LayoutFileWriter().AddPlain(2, 470, 500));
    Layout(chase + "zv_zh_btn_nextpage.att", layout::LayoutFileWriter().AddPlain(3, 640, 500));
}

void Resources::TableImages()
{
    const std::string image = "Zelvaran/Image/";
    // First gives every listed file a small grey image, so that none is absent. The calls below
    // then overwrite some of them, which is why this loop has to come first.
    for (const std::vector<std::string>* files : {&kViewImageFiles, &kSceneImageFiles}) {
        for (const std::string& file : *files)
            Image(image + file, 8, 4, kFillerColour);
    }
    Image(image + "background.jpg", 1280, 720, kBackgroundColour);
    Image(image + "nowbet.png", 100, 40, kNowBetColour);
    Image(image + "nowwait.png", 100, 40, kNowWaitColour);
    Image(image + "zv_top_hint03.png", 100, 20, kWaitHintColour);
    // Button images are strips of four frames side by side, so the width is four times that of one
    // button: 400 x 40 here for a button of 100 x 40.
    for (const char* strip : {"bt/bt_danzhu.png", "bt/bt_zuhe.png", "bt/bt_longhu.png", "bt/bt_gyj.png",
                              "bt/bt_guankan.png", "bt/bt_xiazhujilu.png", "bt/bt_wangqikaijiang.png",
                              "bt/bt_queren.png", "bt/bt_zhuihao.png", "bt/bt_bangzhu.png", "bt/bt_front.png",
                              "bt/zv_btn_public.png", "help/btn_roll_up.png", "help/btn_roll_down.png",
                              "help/zv_btn_close.png"})
        Image(image + strip, kButtonFrameWidth * 4, kButtonHeight, kButtonColour);
    Image(image + "bt/zv_btn_enter.png", kButtonFrameWidth * 4, kButtonHeight, kButtonColour);
    Image(image + "bt/bt_zuhe_qianN.png", 90 * 4, 36, kButtonColour);
    Image(image + "bt/bt_danzhu_in.png", kCarCellStripWidth, kCellStripHeight, kButtonColour);
    Image(image + "bt/bt_longhuli.png", 480, kCellStripHeight, kButtonColour);
    Image(image + "bt/bt_GYJli.png", 800, 60, kButtonColour);
    // Frames of 30 x 30: the chase tests click 5 pixels inside the corner, which a filler image of
    // 8 x 4 would not reach.
    for (const char* strip : {"zhuihao/zv_zh_btn_close.png", "zhuihao/zv_add_btn_add.png",
                              "zhuihao/zv_zh_btn_lastpage.png", "zhuihao/zv_zh_btn_nextpage.png"})
        Image(image + strip, 4 * 30, 30, kButtonColour);
    Image(image + "zhuihao/zv_add_btn_look.png", 4 * 50, 24, kButtonColour);
    Image(image + "help/btn_roll.png", 4 * 20, 50, kButtonColour);
}

ViewFixture::ViewFixture(bool standardResources) : mStandardResources(standardResources) {}


ViewFixture::~ViewFixture() = default;

void ViewFixture::SetUp()
{
    // A fixture that passed false has written its files already; filling the folder here would
    // overwrite its own images.
    if (mStandardResources) {
        mResources.TableImages();
        mResources.AllLayouts();
    }
    mHost = std::make_unique<platform::Host>(platform::TestOptions(mResources.Dir()));
    std::string error;
    // A failed start returns before the view exists. TearDown still runs after that, so it has to
    // cope with an empty mView.
    ASSERT_TRUE(mHost->Start(error)) << error;
    mHost->SetMainWindow(&mWindow);
    mView = std::make_unique<CZRKGameClientView>();
    mHost->SetView(mView.get());
}

void ViewFixture::TearDown()
{
    // mHost is still null if a derived SetUp stopped before it reached this class. Otherwise the
    // Host has to drop both pointers now: mWindow and mView are declared after mHost and so would
    // be destroyed before it, leaving the Host with pointers to dead objects.
    if (mHost != nullptr) {
        mHost->SetView(nullptr);
        mHost->SetMainWindow(nullptr);
    }
    mView.reset();
}

void ViewFixture::Load()
{
    mHost->RunFrame();
}

void ViewFixture::Click(int x, int y)
{
    mHost->InjectClick(x, y);
    mHost->RunFrames(2);
}

// The button handles input while it is drawn, so it needs one draw with the mouse down and another
// after the release. A single draw at the end would never see the press. The surface only receives
// the drawing and is thrown away.
void ViewFixture::ClickButton(VLButton* button, int x, int y)
{
    RecordingSurface graphics;
    mHost->InjectMouseDown(x, y);
    mHost->RunFrame();
    button->Draw(&graphics, true);
    mHost->InjectMouseUp(x, y);
    mHost->RunFrame();
    button->Draw(&graphics, true);
}

}  // namespace view_test
