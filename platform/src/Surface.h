// Surface: the platform's gcn::Graphics on an SDL_Renderer.
//
// Coordinates are logical pixels; the renderer's scale maps them to output pixels. Every drawing
// call honours the top of guichan's clip stack (its origin and its cut); an empty clip area draws
// nothing. Images are gcn::HGEImage objects (any other image is skipped): the platform overloads
// put the sprite's hot spot on (x, y) and rotate (radians, clockwise) and scale about it; guichan's
// own drawImage draws the region with its top-left at the destination. The sprite colour tints
// and fades every image drawing. An image without an alpha channel is copied without blending
// (the same pixels, much faster in the software renderer) unless its sprite fades it.
//
// The host records a frame's drawing (BeginRecording/EndRecording) and replays it to the renderer
// only when it differs from the last frame replayed: an unchanged frame is neither rendered nor
// presented again, which is most of an idle window's cost without a GPU.
#pragma once

#include <SDL.h>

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
    void Replay();
    // The next frame is replayed even when unchanged (the window lost its pixels).
    void Invalidate() { mShownValid = false; }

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
    };

    // A zeroed command (padding too, for the bytewise comparison).
    static Command Blank(Command::Op op);
    void Emit(const Command& command);
    void Execute(const Command& command);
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
    std::vector<Command> mFrame;  // being recorded
    std::vector<Command> mShown;  // last replayed
};

}  // namespace platform
