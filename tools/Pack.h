#pragma once

// Pack: what the resource pack holds and where each file goes. Every path is relative to the
// pack's root, which holds the two folders Zelvaran/ and Pelmorant/ that the client reads.

#include <string>
#include <vector>

#include "tools/Art.h"
#include "tools/Canvas.h"

namespace pack {

struct PackImage {
    std::string path;
    Canvas image;
};

// Paints every image of the pack, in a fixed order.
std::vector<PackImage> PaintImages(Art& art);

// Writes the images under root, making folders as needed.
bool WriteImages(const std::string& root, const std::vector<PackImage>& images, std::string& error);

// Writes the layout files of the chase panel's elements under root.
bool WriteLayouts(const std::string& root, std::string& error);

// One PNG with every image scaled into a labelled cell, for reviewing the art.
Canvas ContactSheet(const std::vector<PackImage>& images, TextPainter& text);

// Creates the folder holding path (and its parents); false with a reason when it cannot.
bool MakeParent(const std::string& path, std::string& error);

}  // namespace pack
