#include "platform/src/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/HGEImage.h"
#include "platform/src/Texture.h"

namespace platform {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

Surface::Surface(SDL_Renderer* renderer, int width, int height)
    : mRenderer(renderer), mWidth(width), mHeight(height), mColor(0, 0, 0, 255)
{
}

void Surface::_beginDraw()
{
    // A drawing that left areas pushed must not shift the next frame.
    while (!mClipStack.empty()) {
        mClipStack.pop();
    }
    pushClipArea(gcn::Rectangle(0, 0, mWidth, mHeight));
}

void Surface::_endDraw()
{
    while (!mClipStack.empty()) {
        mClipStack.pop();
    }
    SDL_RenderSetClipRect(mRenderer, nullptr);
}

bool Surface::ApplyClip(int& offsetX, int& offsetY)
{
    if (mClipStack.empty()) {
        return false;
    }
    const gcn::ClipRectangle& top = mClipStack.top();
    if (top.width <= 0 || top.height <= 0) {
        return false;
    }
    const SDL_Rect clip = {top.x, top.y, top.width, top.height};
    SDL_RenderSetClipRect(mRenderer, &clip);
    offsetX = top.xOffset;
    offsetY = top.yOffset;
    return true;
}

void Surface::ApplyColor()
{
    SDL_SetRenderDrawBlendMode(mRenderer, mColor.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, static_cast<Uint8>(mColor.r), static_cast<Uint8>(mColor.g),
                           static_cast<Uint8>(mColor.b), static_cast<Uint8>(mColor.a));
}

void Surface::DrawRegion(const gcn::Image* image, float x, float y, int width, int height, int srcX,
                         int srcY, float rotation, float scaleX, float scaleY, bool useHotSpot)
{
    const gcn::HGEImage* hgeImage = dynamic_cast<const gcn::HGEImage*>(image);
    if (hgeImage == nullptr || hgeImage->getTexture() == nullptr) {
        return;
    }
    const Texture& texture = *hgeImage->getTexture();
    // Only the part of the region inside the image is drawn.
    const int left = std::max(srcX, 0);
    const int top = std::max(srcY, 0);
    // In 64 bits: a region near INT_MAX must not wrap round.
    const int right = static_cast<int>(std::min<int64_t>(int64_t{srcX} + width, texture.width));
    const int bottom = static_cast<int>(std::min<int64_t>(int64_t{srcY} + height, texture.height));
    if (right <= left || bottom <= top || scaleX == 0.0f || scaleY == 0.0f || !std::isfinite(scaleX) ||
        !std::isfinite(scaleY) || !std::isfinite(rotation) || !std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    int offsetX = 0;
    int offsetY = 0;
    if (!ApplyClip(offsetX, offsetY)) {
        return;
    }
    float hotX = 0.0f;
    float hotY = 0.0f;
    if (useHotSpot) {
        hgeImage->getSprite()->GetHotSpot(&hotX, &hotY);
    }
    // The hot spot in the coordinates of the part drawn.
    const float partHotX = hotX - static_cast<float>(left - srcX);
    const float partHotY = hotY - static_cast<float>(top - srcY);
    const float partWidth = static_cast<float>(right - left);
    const float partHeight = static_cast<float>(bottom - top);
    const float absX = std::fabs(scaleX);
    const float absY = std::fabs(scaleY);
    // A negative scale mirrors the image about its hot spot.
    const float centerX = (scaleX < 0.0f ? partWidth - partHotX : partHotX) * absX;
    const float centerY = (scaleY < 0.0f ? partHeight - partHotY : partHotY) * absY;
    const SDL_FRect dst = {x + static_cast<float>(offsetX) - centerX, y + static_cast<float>(offsetY) - centerY,
                           partWidth * absX, partHeight * absY};
    const SDL_Rect src = {left, top, right - left, bottom - top};

    const DWORD color = hgeImage->getSprite()->GetColor(0);
    SDL_SetTextureColorMod(texture.texture, static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8),
                           static_cast<Uint8>(color));
    SDL_SetTextureAlphaMod(texture.texture, static_cast<Uint8>(color >> 24));
    // Blending an opaque picture gives the same pixels through a much slower path.
    const bool blend = !texture.opaque || (color >> 24) < 0xFF;
    SDL_SetTextureBlendMode(texture.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);

    const int flip = (scaleX < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (scaleY < 0.0f ? SDL_FLIP_VERTICAL : 0);
    if (rotation == 0.0f && flip == 0) {
        SDL_RenderCopyF(mRenderer, texture.texture, &src, &dst);
    } else {
        const SDL_FPoint center = {centerX, centerY};
        SDL_RenderCopyExF(mRenderer, texture.texture, &src, &dst, rotation * kDegreesPerRadian, &center,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void Surface::drawImage(const gcn::Image* image, int srcX, int srcY, int dstX, int dstY, int width, int height)
{
    DrawRegion(image, static_cast<float>(dstX), static_cast<float>(dstY), width, height, srcX, srcY, 0.0f, 1.0f,
               1.0f, false);
}

void Surface::drawImage(const gcn::Image* image, int x, int y, int)
{
    if (image != nullptr) {
        DrawRegion(image, static_cast<float>(x), static_cast<float>(y), image->getWidth(), image->getHeight(), 0, 0,
                   0.0f, 1.0f, 1.0f, true);
    }
}

void Surface::drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX, int srcY, int)
{
    DrawRegion(image, x, y, width, height, srcX, srcY, 0.0f, 1.0f, 1.0f, true);
}

void Surface::drawImage(const gcn::Image* image, float x, float y, float rotation, float scaleX, float scaleY)
{
    if (image != nullptr) {
        DrawRegion(image, x, y, image->getWidth(), image->getHeight(), 0, 0, rotation, scaleX, scaleY, true);
    }
}

void Surface::drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX, int srcY,
                        float scaleX, float scaleY)
{
    DrawRegion(image, x, y, width, height, srcX, srcY, 0.0f, scaleX, scaleY, true);
}

void Surface::drawImage(const gcn::Image* image, float x, float y, int width, int height, int srcX, int srcY,
                        float rotation, float scaleX, float scaleY)
{
    DrawRegion(image, x, y, width, height, srcX, srcY, rotation, scaleX, scaleY, true);
}

void Surface::DrawTexture(SDL_Texture* texture, int width, int height, int x, int y, const gcn::Color& color)
{
    int offsetX = 0;
    int offsetY = 0;
    if (texture == nullptr || !ApplyClip(offsetX, offsetY)) {
        return;
    }
    SDL_SetTextureColorMod(texture, static_cast<Uint8>(color.r), static_cast<Uint8>(color.g),
                           static_cast<Uint8>(color.b));
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(color.a));
    const SDL_Rect dst = {x + offsetX, y + offsetY, width, height};
    SDL_RenderCopy(mRenderer, texture, nullptr, &dst);
}

void Surface::drawPoint(int x, int y)
{
    int offsetX = 0;
    int offsetY = 0;
    if (ApplyClip(offsetX, offsetY)) {
        ApplyColor();
        SDL_RenderDrawPoint(mRenderer, x + offsetX, y + offsetY);
    }
}

void Surface::drawLine(int x1, int y1, int x2, int y2)
{
    int offsetX = 0;
    int offsetY = 0;
    if (ApplyClip(offsetX, offsetY)) {
        ApplyColor();
        SDL_RenderDrawLine(mRenderer, x1 + offsetX, y1 + offsetY, x2 + offsetX, y2 + offsetY);
    }
}

void Surface::drawRectangle(const gcn::Rectangle& rectangle)
{
    int offsetX = 0;
    int offsetY = 0;
    if (rectangle.width > 0 && rectangle.height > 0 && ApplyClip(offsetX, offsetY)) {
        ApplyColor();
        const SDL_Rect rect = {rectangle.x + offsetX, rectangle.y + offsetY, rectangle.width, rectangle.height};
        SDL_RenderDrawRect(mRenderer, &rect);
    }
}

void Surface::fillRectangle(const gcn::Rectangle& rectangle)
{
    int offsetX = 0;
    int offsetY = 0;
    if (rectangle.width > 0 && rectangle.height > 0 && ApplyClip(offsetX, offsetY)) {
        ApplyColor();
        const SDL_Rect rect = {rectangle.x + offsetX, rectangle.y + offsetY, rectangle.width, rectangle.height};
        SDL_RenderFillRect(mRenderer, &rect);
    }
}

void Surface::setColor(const gcn::Color& color) { mColor = color; }

const gcn::Color& Surface::getColor() const { return mColor; }

}  // namespace platform
