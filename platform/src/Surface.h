// Surface: the platform's gcn::Graphics on an SDL_Renderer.
//
// Coordinates are logical pixels; the renderer's scale maps them to output pixels. Every drawing
// call honours the top of guichan's clip stack (its origin and its cut); an empty clip area draws
// nothing. Images are gcn::HGEImage objects (any other image is skipped): the platform overloads
// put the sprite's hot spot on (x, y) and rotate (radians, clockwise) and scale about it; guichan's
// own drawImage draws the region with its top-left at the destination. The sprite colour tints
// and fades every image drawing. An image without an alpha channel is copied without blending
// (the same pixels, much faster in the software renderer) unless its sprite fades it.
#pragma once

#include <SDL.h>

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
    // Applies the top clip area; false when it is empty (nothing to draw).
    bool ApplyClip(int& offsetX, int& offsetY);
    void ApplyColor();
    // The region (srcX, srcY, width, height) of the image with its hot spot at (x, y).
    void DrawRegion(const gcn::Image* image, float x, float y, int width, int height, int srcX, int srcY,
                    float rotation, float scaleX, float scaleY, bool useHotSpot);

    SDL_Renderer* mRenderer;
    int mWidth;
    int mHeight;
    gcn::Color mColor;
};

}  // namespace platform
