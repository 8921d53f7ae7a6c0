#pragma once

// Scenery: the pack's one-off pictures (the table, the track, the podium, the rules, the panels
// and the animation sheets). Each function paints one image at the size the client's layout
// needs; the numbers inside are positions of the client's screen (1280 x 720) turned into the
// image's own coordinates.

#include "tools/Art.h"
#include "tools/Canvas.h"

namespace pack {

// The track strip repeats every this many pixels on screen, so the strip is exactly this wide.
constexpr int kTrackWidth = 929;
constexpr int kTrackHeight = 512;

Canvas TableBackground(Art& art);
// The table with the race window cut out, drawn over the race on the watch tab.
Canvas WatchFrame(Art& art);
// The scrolling track; with start set, the start area (grid, start line, light post) on top.
Canvas Track(Art& art, bool start);
Canvas BoardPanel(Art& art);
Canvas CarNumberHeader(Art& art);
Canvas WatchHeader(Art& art);
// The period header while betting is open (open) or closed.
Canvas PeriodHeader(Art& art, bool open);
Canvas LongWaitHint(Art& art);
Canvas StartLight(bool green);
Canvas FinishLine();
Canvas CountdownBackdrop(Art& art);
Canvas GoSign(Art& art);
Canvas GainPanel();
Canvas SumInfoPanel(Art& art);
Canvas DragonTigerPlaque();
Canvas PopupBackdrop(Art& art);
Canvas WonBackdrop(Art& art);
Canvas ChasePanel(Art& art);
Canvas ChaseDetailPanel(Art& art);
Canvas RulesBackdrop(Art& art);
Canvas RulesText(Art& art);
Canvas PodiumBackdrop(Art& art);
// Label of podium place 1..3.
Canvas PlaceLabel(Art& art, int place, int w, int h);
Canvas RaceCar(Art& art, int car);
Canvas PodiumCar(Art& art, int car);
Canvas FlagIcon();
Canvas OkIcon();
// The window icon of the game (icon resource 128).
Canvas GameIcon(Art& art);
Canvas FrameDecoration();
// The colon and the dash of the game-time display, one digit cell wide.
Canvas TimeSign(bool colon, int w, int h);

// Sprite sheets, frames row by row.
Canvas FlagSheet(int fw, int fh, int frames);
Canvas SpeedTrailSheet(int fw, int fh, int columns, int rows);
Canvas TyreSheet(int fw, int fh, int frames);
Canvas RibbonSheet(int fw, int fh, int columns, int rows, int frames);

}  // namespace pack
