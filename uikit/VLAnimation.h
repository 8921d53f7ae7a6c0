#pragma once

// VLAnimation: a sprite-sheet animation drawn by its owner once per frame. Only the creation
// interface makes one. For now only its constructor exists; playing and drawing come with the
// animation's own work.

class VLAnimation {
public:
    VLAnimation(const char* imagePath, int x, int y, unsigned frameCount, unsigned columns,
                unsigned rows, unsigned fps, int playMode, bool visibleAfterEnd);
    VLAnimation(const VLAnimation&) = delete;
    VLAnimation& operator=(const VLAnimation&) = delete;
};
