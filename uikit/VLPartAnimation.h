#pragma once

// VLPartAnimation: a figure put together from parts of one image, played from an action file.
// Only the creation interface makes one. For now only its constructor exists; loading, playing
// and drawing come with the animation's own work.

class VLPartAnimation {
public:
    VLPartAnimation(const char* imagePath, const char* actionPath, int actionKey, int x, int y, int,
                    bool flag);
    VLPartAnimation(const VLPartAnimation&) = delete;
    VLPartAnimation& operator=(const VLPartAnimation&) = delete;
};
