// Surface: the platform's gcn::Graphics on an SDL_Renderer.
//
// Coordinates are logical pixels; the renderer's scale maps them to output pixels. Every drawing
// call honours the top of guichan's clip stack (its origin and its cut); an empty clip area draws
// nothing. Images are gcn::HGEImage objects (any other image is skipped): the platform overloads
// put the sprite's hot spot on (x, y) and rotate (radians, clockwise) and scale about it; guichan's
// own drawImage draws the region with its top-left at the destination. The sprite colour tints
// and fades every image drawing. An image without an alpha channel (or with alpha 255 everywhere)
// is copied without blending (the same pixels, much faster in the software renderer) unless its
// sprite fades it. With pixel-exact drawing on, an image of opaque and transparent parts drawn
// unscaled and unrotated is drawn part by part: its opaque parts copied, its mixed parts blended,
// its transparent parts left out; the same pixels again.
//
// The host records a frame's drawing (BeginRecording/EndRecording) and replays it to the renderer
// only when it differs from the last frame replayed: an unchanged frame is neither rendered nor
// presented again, which is most of an idle window's cost without a GPU.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include <guichan/color.hpp>
#include <guichan/graphics.hpp>

namespace gcn {
class HGEImage;
}

namespace platform {

class Surface : public gcn::Graphics {
public:
    Surface(SDL_Renderer* renderer, int width, int height);

    using gcn::Graphics::drawImage;

    // Drawing calls are kept from here on instead of going to the renderer.
    void BeginRecording();
    // Ends the recording; true when the frame differs from the last one replayed (or Invalidate
    // was called), and then Replay must draw it.
    bool EndRecording();
    // Draws the frame recorded onto a cleared screen (no clear where opaque drawings cover it
    // all). With pixel-exact drawing, when the target still shows the last frame replayed, only
    // the areas where the two frames' drawings differ are drawn again: the same pixels.
    void Replay();
    // The areas the last Replay drew, null when it drew the whole screen.
    const std::vector<SDL_Rect>* ReplayedAreas() const { return mPartial ? &mDamage : nullptr; }
    // The next frame is replayed even when unchanged (the window lost its pixels).
    void Invalidate() { mShownValid = false; }
    // On when the renderer draws logical pixels one to one and truncates a destination to whole
    // pixels (the software renderer at scale 1): images may then be drawn part by part and the
    // screen's cover be told.
    void SetPixelExact(bool exact) { mPixelExact = exact; }

    // Draws a rendered text texture with its top-left at (x, y), tinted with colour.
    void DrawTexture(SDL_Texture* texture, int width, int height, int x, int y, const gcn::Color& color);

    // Inherited from gcn::Graphics
    void _beginDraw() override;
    void _endDraw() override;
    void drawImage(const gcn::Image* image, int srcX, int srcY, int dstX, int dstY, int width,
                   int height) override;
    void drawImage(const gcn::Image* image, int x, int y, int mode) override;
    void drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX, int srcY,
                   int mode) override;
    void drawImage(const gcn::Image* image, float x, float y, float rotation, float scaleX,
                   float scaleY) override;
    void drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX, int srcY,
                   float scaleX, float scaleY) override;
    void drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX, int srcY,
                   float rotation, float scaleX, float scaleY) override;
    void drawPoint(int x, int y) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawRectangle(const gcn::Rectangle& rectangle) override;
    void fillRectangle(const gcn::Rectangle& rectangle) override;
    void setColor(const gcn::Color& color) override;
    const gcn::Color& getColor() const override;

private:
    // One renderer call with all the state it needs; compared bytewise between frames.
    struct Command {
        enum Op : int { kCopy, kCopyEx, kText, kPoint, kLine, kRect, kFill };
        Op op;
        SDL_Rect clip;
        SDL_Texture* texture;
        Uint8 r, g, b, a;
        SDL_BlendMode blend;
        SDL_Rect src;    // kCopy/kCopyEx: the region; kText/kPoint/kRect/kFill: the destination;
                         // kLine: x1, y1, x2, y2
        SDL_FRect dst;   // kCopy/kCopyEx
        double angle;    // kCopyEx, degrees
        SDL_FPoint center;
        int flip;
        SDL_Rect bounds;  // the pixels it may change (within clip)
        int exact;        // drawn cut to any area, it changes the same pixels there as drawn whole
    };

    static constexpr size_t kMaxDamage = 16;

    // A zeroed command (padding too, for the bytewise comparison).
    static Command Blank(Command::Op op);
    void Emit(Command& command);
    void SetBounds(Command& command);
    void Execute(const Command& command, const SDL_Rect& clip);
    void Clear(const SDL_Rect& area);
    // True when the opaque drawings of the frame recorded cover every pixel of the screen, so
    // that no clear is needed under it (pixel-exact drawing only).
    bool FrameCoversScreen();
    // The first drawing of the frame recorded that shows in the area: 0, or the earliest of the
    // last few opaque drawings that together cover it (then the area needs no clear either).
    size_t FirstSeen(const SDL_Rect& area) const;
    // The areas where the frame recorded and the last one replayed differ, in mDamage; false
    // when drawing the whole frame is cheaper.
    bool FindDamage();
    void AddDamage(const SDL_Rect& bounds);
    // The top clip area into the command; false when it is empty (nothing to draw).
    bool ApplyClip(int& offsetX, int& offsetY, Command& command);
    void ApplyColor(Command& command);
    // The region (srcX, srcY, width, height) of the image with its hot spot at (x, y).
    void DrawRegion(const gcn::Image* image, float x, float y, int width, int height, int srcX, int srcY,
                    float rotation, float scaleX, float scaleY, bool useHotSpot);

    SDL_Renderer* mRenderer;
    int mWidth;
    int mHeight;
    gcn::Color mColor;
    bool mRecording = false;
    bool mShownValid = false;
    bool mPixelExact = false;
    bool mPartial = false;
    int mCoverColumns;
    std::vector<uint8_t> mCovered;  // per cell of the screen: drawn opaque
    std::vector<SDL_Rect> mDamage;
    std::vector<Command> mFrame;  // being recorded
    std::vector<Command> mShown;  // last replayed
};

}  // namespace platform
