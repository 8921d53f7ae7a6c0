// SkinColours: the measures and colours of the platform's own windows (the skin library's dialogs
// and the framework's message boxes), so that both look alike.
#pragma once

#include <guichan/color.hpp>

namespace platform::skin {

constexpr int kTitleHeight = 24;
constexpr int kBorder = 1;
const gcn::Color kFaceColour(0xEC, 0xE9, 0xD8);
const gcn::Color kFrameColour(0x3A, 0x5F, 0x9E);
const gcn::Color kTitleColour(0x4A, 0x7E, 0xC8);
const gcn::Color kTitleTextColour(0xFF, 0xFF, 0xFF);
const gcn::Color kTextColour(0x00, 0x00, 0x00);
const gcn::Color kButtonColour(0xF4, 0xF3, 0xEE);
const gcn::Color kButtonEdge(0x00, 0x3C, 0x74);
const gcn::Color kGroupEdge(0xB0, 0xAE, 0xA0);
const gcn::Color kListColour(0xFF, 0xFF, 0xFF);
const gcn::Color kSelectionColour(0xC0, 0xD8, 0xF8);

}  // namespace platform::skin
