/*
 * Turns constant tables into the images and layout files of the resource pack. PaintImages walks
 * the tables, passes each row to an Art helper or a scenery painter and collects the finished
 * canvases with their paths. WriteImages saves that list below a root folder, and ContactSheet
 * draws the same list as one labelled picture. WriteLayouts needs no images and works from
 * kLayouts alone. Both writers create folders as they go and stop at the first failure, so another
 * picture of an existing kind needs just a new table row.
 */
#include "tools/Pack.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "tools/Scenery.h"
#include "uikit/LayoutFileWriter.h"

namespace pack {

namespace {

// Put before the table paths by PaintImages and WriteLayouts, so rows hold paths relative to this
// folder. It is built during static initialisation, as are the tables holding strings or
// functions, so other files must not call in here from their own static initialisers.
const std::string kImageRoot = "Zelvaran/Image/";

// fw is the width of a single frame and the image is four times as wide: fw 116 gives a strip of
// 464 pixels. Rows that omit clearRight get 0; a row with fw 76 and clearRight 8 keeps 68 columns
// for the button in each frame.
struct ButtonEntry {
    const char* path;
    const char* label;
    int fw, h;
    ButtonKind kind;
    int labelHeight;  // 0: the whole height; tabs keep their label clear of the badge below it
    int clearRight = 0;  // columns left clear at the right of each frame
};

// Every button is a strip of four frames of fw x h (the client's buttons and the platform's).
const ButtonEntry kButtons[] = {
    {"help/btn_roll_up.png", "", 16, 13, ButtonKind::kArrowUp, 0},
    {"help/btn_roll_down.png", "", 16, 13, ButtonKind::kArrowDown, 0},
    {"help/zv_btn_close.png", "", 30, 30, ButtonKind::kClose, 0},
    {"help/btn_roll.png", "", 16, 40, ButtonKind::kThumb, 0},
    {"bt/zv_btn_public.png", "", 60, 30, ButtonKind::kPrize, 0},
    {"bt/bt_danzhu.png", "单注", 116, 48, ButtonKind::kToggle, 38},
    {"bt/bt_zuhe.png", "组合", 116, 48, ButtonKind::kToggle, 38},
    {"bt/bt_longhu.png", "龙虎", 116, 48, ButtonKind::kToggle, 38},
    {"bt/bt_gyj.png", "冠亚季和值", 116, 48, ButtonKind::kToggle, 38},
    {"bt/bt_guankan.png", "观看", 116, 48, ButtonKind::kToggle, 38},
    {"bt/bt_xiazhujilu.png", "下注记录", 128, 40, ButtonKind::kToggle, 0},
    {"bt/bt_wangqikaijiang.png", "往期开奖", 128, 40, ButtonKind::kToggle, 0},
    {"bt/bt_queren.png", "确认", 140, 60, ButtonKind::kAction, 0},
    {"bt/bt_zhuihao.png", "追号", 140, 60, ButtonKind::kAction, 0},
    {"bt/bt_bangzhu.png", "帮助", 140, 60, ButtonKind::kAction, 0},
    {"bt/bt_front.png", "", 60, 26, ButtonKind::kAction, 0},
    {"bt/zv_btn_enter.png", "确定", 110, 40, ButtonKind::kAction, 0},
    // The combination types stand at x 910, at the board's right edge: they end short of it.
    {"bt/bt_zuhe_qianN.png", "", 76, 34, ButtonKind::kToggle, 0, 8},
    {"zhuihao/zv_zh_btn_close.png", "", 28, 28, ButtonKind::kClose, 0},
    {"zhuihao/zv_add_btn_add.png", "再次投注", 80, 30, ButtonKind::kAction, 0},
    {"zhuihao/zv_zh_btn_lastpage.png", "上页", 40, 24, ButtonKind::kAction, 0},
    {"zhuihao/zv_zh_btn_nextpage.png", "下页", 40, 24, ButtonKind::kAction, 0},
    {"zhuihao/zv_add_btn_look.png", "查看", 60, 22, ButtonKind::kAction, 0},
};

// As with buttons, fw is one of four frames, so an 80 x 44 cell gives an image of 320 x 44.
struct CellEntry {
    const char* path;
    int fw, h;
};

// Betting cells: frame width within each board's pitch (84, 123, 204) and height within 48/62.
constexpr CellEntry kCells[] = {
    {"bt/bt_danzhu_in.png", 80, 44},
    {"bt/bt_longhuli.png", 118, 44},
    {"bt/bt_GYJli.png", 190, 56},
};

// cellW and cellH measure one digit, so a 14 x 20 cell gives an image of 140 x 20. cellH also
// serves as the text size. An outlineColour written as {} is opaque black, from Rgba's defaults.
struct DigitEntry {
    const char* path;
    int cellW, cellH;
    Rgba colour;
    int outline;
    Rgba outlineColour;
};

// Ten cells 0..9 in one row. The game-time cell is as wide as the colon image (9).
constexpr DigitEntry kDigits[] = {
    {"num/number_red.png", 14, 20, {230, 40, 30}, 0, {}},
    {"num/shownum.png", 40, 56, colour::kWhite, 2, {20, 20, 20}},
    {"num/num_prilv.png", 10, 16, colour::kGold, 0, {}},
    {"num/show_qi.png", 12, 18, colour::kGoldLight, 0, {}},
    {"num/rightup.png", 11, 22, {255, 226, 110}, 1, {60, 30, 0}},
    {"num/beginidx_lan.png", 12, 20, colour::kWhite, 1, {10, 50, 110}},
    {"num/beginidx_huang.png", 12, 20, {70, 40, 0}, 0, {}},
    {"num/midbig.png", 56, 80, colour::kGoldPale, 3, {150, 30, 10}},
    {"num/zv_num_get.png", 20, 30, {160, 24, 12}, 1, colour::kGoldPale},
    {"num/zv_num_gold.png", 16, 24, {2, 105, 159}, 0, {}},
    {"zhuihao/zv_zh_num.png", 10, 16, colour::kWhite, 0, {}},
    {"lutime/zv_num_gametime.png", 9, 16, colour::kGoldLight, 0, {}},
};

// w and h fix the image size whatever the text measures, so a longer text or a larger size needs
// its box checked by hand. The vector of lines is also why kTexts is const and not constexpr.
struct TextEntry {
    const char* path;
    int w, h;
    std::vector<std::string> lines;
    int size;
    Rgba colour;
    int outline;
};

// Text images; popup texts are dark, for the light popup backdrop they lie on.
const TextEntry kTexts[] = {
    {"lutime/zv_txt_gametime.png", 64, 18, {"开奖时间"}, 14, colour::kGoldLight, 0},
    {"zv_tex_on_going.png", 100, 20, {"比赛进行中"}, 15, {255, 220, 80}, 0},
    {"zv_tex_finish.png", 100, 20, {"本期已开奖"}, 15, {130, 240, 150}, 0},
    {"zv_tex_hint02.png", 230, 56, {"金币不足，无法下注！", "下注后金币不得低于20000"}, 18, {170, 40, 20}, 0},
    {"zv_tex_hint04.png", 220, 30, {"暂无追号记录"}, 20, {2, 105, 159}, 0},
    {"zv_tex_hint03.png", 160, 30, {"下注成功！"}, 22, {20, 120, 40}, 0},
    {"zv_tex_hint01.png", 300, 36, {"本次追号共需花费："}, 20, {2, 105, 159}, 0},
    {"zv_tex_hint_gold.png", 60, 28, {"金币"}, 20, {2, 105, 159}, 0},
    {"zv_tex_get.png", 140, 36, {"恭喜您赢得"}, 22, {150, 30, 20}, 0},
    {"longhuUpdaxiao.png", 50, 28, {"大小"}, 20, colour::kGoldPale, 1},
    {"longhuUpdanshuang.png", 50, 28, {"单双"}, 20, colour::kGoldPale, 1},
    {"longhuUplonghu.png", 50, 28, {"龙虎"}, 20, colour::kGoldPale, 1},
};

// tx and tw bound the main text, leaving the space to its right for the digits. In an 80-wide
// countdown badge the text box covers x 3 to 43, and the suffix box starts at 80 - 14 = 66.
// Widening the text box would run it into the digits.
struct BadgeEntry {
    const char* path;
    int w, h;
    Rgba base;
    const char* text;
    int tx, tw;
    Rgba textColour;
    const char* suffix;  // after the countdown digits, which the client draws at x 43
};

// Dark text for the yellow badges. The num/beginidx_huang.png row in kDigits repeats the same
// three numbers, since that table stands above this constant; change both together to keep the
// colours equal.
constexpr Rgba kBadgeInk{70, 40, 0};

constexpr BadgeEntry kBadges[] = {
    {"begin_lan.png", 80, 24, colour::kBadgeBlue, "倒计时", 3, 40, colour::kWhite, "秒"},
    {"begin_huang.png", 80, 24, colour::kBadgeYellow, "倒计时", 3, 40, kBadgeInk, "秒"},
    {"nobegin_lan.png", 70, 24, colour::kBadgeBlue, "等待开赛", 4, 62, colour::kWhite, ""},
    {"nobegin_huang.png", 70, 24, colour::kBadgeYellow, "等待开赛", 4, 62, kBadgeInk, ""},
    {"zv_tex_doing_blue.png", 80, 24, colour::kBadgeBlue, "比赛中", 4, 72, colour::kWhite, ""},
    {"zv_tex_doing_yellow.png", 80, 24, colour::kBadgeYellow, "比赛中", 4, 72, kBadgeInk, ""},
};

// There is no glyph colour here, because PaintImages draws each of these glyphs in white; a base
// colour must be dark enough to carry it.
struct IconEntry {
    const char* path;
    int w, h;
    Rgba base;
    const char* glyph;
};

constexpr IconEntry kIcons[] = {
    {"zv_icon_big.png", 28, 28, {210, 50, 40}, "大"},
    {"zv_icon_small.png", 28, 28, {40, 110, 220}, "小"},
    {"zv_icon_single.png", 28, 28, {236, 136, 30}, "单"},
    {"zv_icon_double.png", 28, 28, {30, 160, 150}, "双"},
    {"zv_icon_dragon.png", 28, 28, {196, 150, 20}, "龙"},
    {"zv_icon_tiger.png", 28, 28, {120, 70, 200}, "虎"},
    {"zv_icon_hint.png", 32, 32, {245, 150, 30}, "!"},
};

// Gives painters of different shapes one signature. Functions that take just an Art& are listed by
// name; lambdas wrap those that need extra arguments or do not use the Art at all.
struct PictureEntry {
    const char* path;
    std::function<Canvas(Art&)> paint;
};

// Sprite sheets: flag 7 x 1 of 40 x 60, speed trail 2 x 4 of 90 x 20, tyre 3 x 1 of 12 x 12,
// ribbon 6 x 8 of 200 x 150 (44 frames used).
const PictureEntry kPictures[] = {
    {"background.jpg", TableBackground},
    {"background2.png", WatchFrame},
    {"backin.png", [](Art& a) { return Track(a, false); }},
    {"backin2.jpg", [](Art& a) { return Track(a, true); }},
    {"up_danzhu.png", BoardPanel},
    {"dzzh_car.png", CarNumberHeader},
    {"guankan_up_black.png", WatchHeader},
    {"nowbet.png", [](Art& a) { return PeriodHeader(a, true); }},
    {"nowwait.png", [](Art& a) { return PeriodHeader(a, false); }},
    {"zv_top_hint03.png", LongWaitHint},
    {"light_red.png", [](Art&) { return StartLight(false); }},
    {"light_green.png", [](Art&) { return StartLight(true); }},
    {"end.png", [](Art&) { return FinishLine(); }},
    {"midbigback.png", CountdownBackdrop},
    {"midbiggo.png", GoSign},
    {"downmouse.png", [](Art&) { return GainPanel(); }},
    {"GYJleftdown.png", SumInfoPanel},
    {"longhuUp3.png", [](Art&) { return DragonTigerPlaque(); }},
    {"gb.png", [](Art&) { return Canvas(2, 20, colour::kInk); }},
    {"zv_icon_flag.png", [](Art&) { return FlagIcon(); }},
    {"zv_icon_ok.png", [](Art&) { return OkIcon(); }},
    {"zv_bg_hint.png", PopupBackdrop},
    {"zv_bg_account.png", WonBackdrop},
    {"backframe.png", [](Art&) { return FrameDecoration(); }},
    {"lutime/zv_sign_colon.png", [](Art&) { return TimeSign(true, 9, 16); }},
    {"lutime/zv_sign_line.png", [](Art&) { return TimeSign(false, 9, 16); }},
    {"zhuihao/zv_zh_bg.png", ChasePanel},
    {"zhuihao/zv_add_bg_look.png", ChaseDetailPanel},
    {"help/zv_bg_rule.png", RulesBackdrop},
    {"help/zv_tex_rule.png", RulesText},
    {"endshow.png", PodiumBackdrop},
    {"end/zv_image_fist.png", [](Art& a) { return PlaceLabel(a, 1, 180, 150); }},
    {"end/zv_image_second.png", [](Art& a) { return PlaceLabel(a, 2, 160, 110); }},
    {"end/zv_image_third.png", [](Art& a) { return PlaceLabel(a, 3, 160, 100); }},
    {"animation/flag.png", [](Art&) { return FlagSheet(40, 60, 7); }},
    {"animation/car_left.png", [](Art&) { return SpeedTrailSheet(90, 20, 2, 4); }},
    {"animation/zv_eff_tyre.png", [](Art&) { return TyreSheet(12, 12, 3); }},
    {"animation/zv_eff_caidai.png", [](Art&) { return RibbonSheet(200, 150, 6, 8, 44); }},
};

// One record of a layout file. Rows with the same path end up in the same file, so the path names
// a file and not a single element. Elements are placed independently of their panel: the panel at
// 400, 170 and its close button at 764, 176 lie 364 and 6 apart, and moving one row alone changes
// that offset.
struct LayoutEntry {
    const char* path;
    int tag, x, y;
};

// Where the chase panel's elements stand (kind 0 records). The panel art of ChasePanel and
// ChaseDetailPanel is drawn for exactly these positions.
constexpr LayoutEntry kLayouts[] = {
    {"zhuihao/zv_zh_bg.att", 1, 400, 170},
    {"zhuihao/zv_add_bg_look.att", 5, 390, 290},
    {"zhuihao/zv_zh_btn_close.att", 4, 764, 176},
    {"zhuihao/zv_zh_btn_close.att", 6, 786, 296},
    {"zhuihao/zv_add_btn_add.att", 7, 565, 385},
    {"zhuihao/zv_zh_btn_lastpage.att", 2, 520, 508},
    {"zhuihao/zv_zh_btn_nextpage.att", 3, 640, 508},
};

}  // namespace

// The result follows the order of the tables, then the cars, then the icon, and ContactSheet shows
// it in that order. Paths are not checked for duplicates; with two equal paths, WriteImages would
// save the later image over the earlier one.
std::vector<PackImage> PaintImages(Art& art)
{
    std::vector<PackImage> images;
    // Takes the canvas by value and moves it into the list, so the pixels are not copied again.
    // The icon at the end bypasses this helper because it lies outside the image folder.
    auto add = [&](const std::string& path, Canvas image) {
        images.push_back(PackImage{kImageRoot + path, std::move(image)});
    };
    for (const PictureEntry& p : kPictures)
        add(p.path, p.paint(art));
    for (const ButtonEntry& b : kButtons)
        add(b.path, art.ButtonStrip(b.fw, b.h, b.kind, b.label, b.labelHeight, b.clearRight));
    for (const CellEntry& c : kCells)
        add(c.path, art.CellStrip(c.fw, c.h));
    for (const DigitEntry& d : kDigits) {
        TextStyle style;
        // The text is sized by the cell's height, so a row with a narrow cell has to leave enough
        // width for its digits at that size.
        style.size = d.cellH;
        style.colour = d.colour;
        style.bold = true;
        style.outline = d.outline;
        style.outlineColour = d.outlineColour;
        add(d.path, art.DigitStrip(d.cellW, d.cellH, style));
    }
    for (const TextEntry& t : kTexts) {
        TextStyle style;
        style.size = t.size;
        style.colour = t.colour;
        style.bold = true;
        style.outline = t.outline;
        // The table holds an outline width but no outline colour, so the text images share this
        // dark brown.
        style.outlineColour = Rgba{60, 20, 0};
        add(t.path, art.TextImage(t.w, t.h, t.lines, style));
    }
    for (const BadgeEntry& b : kBadges) {
        // The pill and its main text come first and the suffix is drawn on top. Reversing the two
        // steps is impossible, since Badge creates the canvas.
        Canvas badge = art.Badge(b.w, b.h, b.base, b.text, b.tx, b.tw, b.textColour);
        TextStyle style;
        style.size = 12;
        style.bold = true;
        style.colour = b.textColour;
        // The suffix box is 13 wide and begins 14 from the right, leaving one column free at the
        // edge: x 66 to 79 in an 80-wide badge.
        art.Text().DrawInBox(badge, b.suffix, b.w - 14, 0, 13, b.h, style);
        add(b.path, std::move(badge));
    }
    for (const IconEntry& i : kIcons)
        add(i.path, art.RoundIcon(i.w, i.h, i.base, i.glyph, colour::kWhite));
    // Cars count from 1, as CarColour expects, and the number is also part of the file names. Each
    // car yields two pictures, one for the race and one for the podium.
    for (int car = 1; car <= 10; ++car) {
        add("car/zv_image_s_car" + std::to_string(car) + ".png", RaceCar(art, car));
        add("end/zv_image_car" + std::to_string(car) + ".png", PodiumCar(art, car));
    }
    // The module's icon resource 128, where the platform looks for it.
    images.push_back(PackImage{"Zelvaran/Icons/128.png", GameIcon(art)});
    return images;
}

bool MakeParent(const std::string& path, std::string& error)
{
    std::error_code ec;
    // The error_code overload reports failure without throwing. Its return value is ignored on
    // purpose: it is false when the folder already exists, which is no failure, so ec alone
    // decides.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec) {
        error = "cannot create the folder of " + path + ": " + ec.message();
        return false;
    }
    return true;
}

// The || order makes sure the folder exists before Save opens the file. On a failure, images saved
// earlier stay on disk and the remaining ones are not attempted.
bool WriteImages(const std::string& root, const std::vector<PackImage>& images, std::string& error)
{
    for (const PackImage& image : images) {
        const std::string path = root + "/" + image.path;
        if (!MakeParent(path, error) || !image.image.Save(path, error))
            return false;
    }
    return true;
}

// The outer loop has no step of its own; the inner loop moves i past all rows of one file. Its
// first test always matches, so each round consumes at least one row. The seven rows give six
// files, as the two rows for zv_zh_btn_close.att go into one file, tag 4 before tag 6.
bool WriteLayouts(const std::string& root, std::string& error)
{
    // Records of one file are consecutive in the table, in the order they are written.
    for (size_t i = 0; i < std::size(kLayouts);) {
        layout::LayoutFileWriter writer;
        // Held as a std::string so that the comparison below looks at the characters; comparing
        // two const char* would compare addresses. A row placed away from its group would start a
        // second writer for the same path.
        const std::string file = kLayouts[i].path;
        for (; i < std::size(kLayouts) && file == kLayouts[i].path; ++i)
            writer.AddPlain(kLayouts[i].tag, kLayouts[i].x, kLayouts[i].y);
        const std::string path = root + "/" + kImageRoot + file;
        if (!MakeParent(path, error) || !writer.Write(path, error))
            return false;
    }
    return true;
}

Canvas ContactSheet(const std::vector<PackImage>& images, TextPainter& text)
{
    // A cell leaves 6 columns on each side of the thumbnail, 6 + 224 + 6 = 236. Below it, 4 + 140
    // = 144 rows are used and 32 remain for the two text lines, which start 2 and 16 rows under
    // the thumbnail. Change these numbers together.
    constexpr int kColumns = 10, kCellW = 236, kCellH = 176, kThumbW = 224, kThumbH = 140;
    // Rounds up so that a partly filled last row still gets its space: 41 images give 50 / 10 = 5
    // rows. An empty list gives a sheet of height 0.
    const int rows = (static_cast<int>(images.size()) + kColumns - 1) / kColumns;
    Canvas sheet(kColumns * kCellW, rows * kCellH, Rgba{44, 44, 48});
    TextStyle name;
    name.size = 11;
    name.colour = colour::kWhite;
    TextStyle size = name;
    size.colour = Rgba{170, 200, 255};
    for (size_t i = 0; i < images.size(); ++i) {
        const int x = static_cast<int>(i % kColumns) * kCellW + 6;
        const int y = static_cast<int>(i / kColumns) * kCellH + 4;
        const Canvas& image = images[i].image;
        // Checks behind the thumbnail show where an image is transparent.
        for (int j = 0; j < kThumbH; ++j)
            for (int k = 0; k < kThumbW; ++k)
                sheet.Set(x + k, y + j, ((k / 8 + j / 8) % 2) ? Rgba{92, 92, 96} : Rgba{122, 122, 126});
        // The limit of 1 shows small images at their real size. A 280 x 60 sheet gets min(1, 0.8,
        // 2.33) = 0.8 and is drawn as 224 x 48.
        const float scale = std::min({1.0f, static_cast<float>(kThumbW) / image.Width(),
                                      static_cast<float>(kThumbH) / image.Height()});
        // A long, thin image could scale down to zero rows or columns, and DrawScaled draws
        // nothing for a zero size. At 2000 x 5 the scale is 0.112 and the height 0.56, which is
        // raised to 1.
        const int w = std::max(1, static_cast<int>(image.Width() * scale));
        const int h = std::max(1, static_cast<int>(image.Height() * scale));
        // Half of the unused space goes on each side to centre the picture; 224 x 48 starts 46
        // rows down. Compositing lets the checks show through transparent pixels.
        sheet.DrawScaled(image, x + (kThumbW - w) / 2, y + (kThumbH - h) / 2, w, h);
        // Drops the first folder, and the Image folder too if it comes next, to keep labels short;
        // the icon's label stays Icons/128.png. A path without a slash is kept whole, because npos
        // + 1 wraps to 0.
        std::string label = images[i].path.substr(images[i].path.find('/') + 1);
        if (label.rfind("Image/", 0) == 0)
            label = label.substr(6);
        text.Draw(sheet, label, x, y + kThumbH + 2, name);
        // Prints the image's real size, not the scaled one, so a wrong strip or sheet width can be
        // spotted here.
        text.Draw(sheet, std::to_string(image.Width()) + " x " + std::to_string(image.Height()), x,
                  y + kThumbH + 16, size);
    }
    return sheet;
}

}  // namespace pack
