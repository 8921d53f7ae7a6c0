#pragma once

// VLImage: the client's own drawable picture, one frame of a strip of equal frames laid side by
// side (left to right) or stacked (top to bottom), drawn at a position with rotation and scale.
// Not a widget: its owner draws it once per frame with Draw.
//
// The strip owns its image and never releases it (the platform frees images at shut-down); the
// owner keeps the strip for the life of the view. Frame indexes are not checked against the
// frame count: a frame past the end selects a region outside the image.

#include <guichan/rectangle.hpp>

class ZRKHgeImage;

namespace gcn {
class Graphics;
}

class VLImage {
public:
    // Loads the strip at imagePath (relative to the resource folder); (x, y) is where the frame is
    // drawn. A frame count of 0 is taken as 1 (the whole image). Needs a running platform Host.
    VLImage(const char* imagePath, int x, int y, unsigned short frameCount, bool vertical);
    ~VLImage();
    VLImage(const VLImage&) = delete;
    VLImage& operator=(const VLImage&) = delete;

    // Draws the current frame when visible; changes nothing.
    void Draw(gcn::Graphics* graphics);

    // Each setter stores its value only when it differs.
    void SetPosition(int x, int y);
    void SetX(int x);
    void SetY(int y);
    void SetVisible(bool visible);
    void SetScale(float sx, float sy);
    void SetScaleX(float sx);
    void SetScaleY(float sy);
    void SetRotation(float rotation);
    // Opacity 0..1 of later drawing, passed on to the image.
    void SetAlpha(float alpha);
    // Hot spot at the centre of a frame (integer halves) or back at the top-left corner.
    void SetCenterHotSpot(bool center);
    // A new frame count (0 or the current count: no change at all) and the frame to show.
    void SetFrames(unsigned short count, unsigned short index);
    // Shows frame index.
    void SetFrame(unsigned short index);
    // Width of the whole image, not of a frame.
    int GetWidth() const;

private:
    void Init();
    // Moves mSource to the start of frame mFrameIndex.
    void PlaceSource();

    ZRKHgeImage* mImage;
    gcn::Rectangle mDest;
    gcn::Rectangle mSource;
    int mImageWidth;
    int mImageHeight;
    unsigned short mFrameCount;
    unsigned short mFrameIndex;
    bool mVertical;
    bool mVisible;
    bool mCenterHotSpot;
    float mScaleX;
    float mScaleY;
    float mRotation;
    float mAlpha;
};
