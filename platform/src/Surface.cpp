/*
 * Turns guichan drawing calls into Command records that each carry their own clip, colours and
 * geometry, so a record can be run without knowing what was drawn before it. A drawing method
 * starts from Blank, takes the clip and origin through ApplyClip and passes the record to Emit,
 * which stores it while recording and runs it at once otherwise. The image overloads all meet in
 * DrawRegion, which cuts, places, mirrors and tints. Drawing has to happen between _beginDraw and
 * _endDraw, since an empty clip stack makes ApplyClip refuse everything. After EndRecording
 * returns true, Replay runs the stored list and makes it the reference for the next comparison.
 */
#include "platform/src/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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
    // The whole surface is the bottom of the stack, and areas pushed later are cut to it.
    pushClipArea(gcn::Rectangle(0, 0, mWidth, mHeight));
}

void Surface::_endDraw()
{
    while (!mClipStack.empty()) {
        mClipStack.pop();
    }
    // During a recording the renderer has not been touched, and Replay resets the clip itself.
    if (!mRecording) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
    }
}

void Surface::BeginRecording()
{
    mFrame.clear();
    mRecording = true;
}

bool Surface::EndRecording()
{
    mRecording = false;
    // The sizes are compared first so that memcmp stays inside both lists, and two empty frames
    // count as equal without handing memcmp a possibly null pointer. Textures are compared by
    // address, not by their pixels.
    const bool same = mShownValid && mFrame.size() == mShown.size() &&
                      (mFrame.empty() || std::memcmp(mFrame.data(), mShown.data(), mFrame.size() * sizeof(Command)) == 0);
    return !same;
}

void Surface::Replay()
{
    for (const Command& command : mFrame) {
        Execute(command);
    }
    SDL_RenderSetClipRect(mRenderer, nullptr);
    // The swap makes the drawn list the reference and leaves the older one in mFrame, where
    // BeginRecording clears it. A second Replay without a new recording would therefore run the
    // older list.
    mFrame.swap(mShown);
    mShownValid = true;
}

Surface::Command Surface::Blank(Command::Op op)
{
    Command command;
    // Fields that an operation does not use, such as the angle of a plain copy, stay zero and so
    // cannot make two equal drawings differ.
    std::memset(&command, 0, sizeof command);
    command.op = op;
    return command;
}

void Surface::Emit(const Command& command)
{
    if (mRecording) {
        mFrame.push_back(command);
    } else {
        Execute(command);
        // Outside a recording the clip is lifted after each call, so that other drawing on the
        // same renderer is not cut by it.
        SDL_RenderSetClipRect(mRenderer, nullptr);
    }
}

void Surface::Execute(const Command& c)
{
    SDL_RenderSetClipRect(mRenderer, &c.clip);
    switch (c.op) {
    case Command::kCopy:
    case Command::kCopyEx:
    case Command::kText:
        // Colour and alpha modulation belong to the texture and outlast the call. Images sharing
        // one texture can have different tints, so both are set for each copy.
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        // Text draws the whole texture, with src as the destination in whole pixels. It returns
        // before the blend mode is set, so the texture keeps the mode it already has.
        if (c.op == Command::kText) {
            SDL_RenderCopy(mRenderer, c.texture, nullptr, &c.src);
            return;
        }
        SDL_SetTextureBlendMode(c.texture, c.blend);
        if (c.op == Command::kCopy) {
            SDL_RenderCopyF(mRenderer, c.texture, &c.src, &c.dst);
        } else {
            SDL_RenderCopyExF(mRenderer, c.texture, &c.src, &c.dst, c.angle, &c.center,
                              static_cast<SDL_RendererFlip>(c.flip));
        }
        return;
    default:
        break;
    }
    // The remaining operations have no texture and take their colour from the renderer's draw
    // state.
    SDL_SetRenderDrawBlendMode(mRenderer, c.blend);
    SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, c.a);
    switch (c.op) {
    case Command::kPoint:
        SDL_RenderDrawPoint(mRenderer, c.src.x, c.src.y);
        break;
    case Command::kLine:
        SDL_RenderDrawLine(mRenderer, c.src.x, c.src.y, c.src.w, c.src.h);
        break;
    case Command::kRect:
        SDL_RenderDrawRect(mRenderer, &c.src);
        break;
    case Command::kFill:
        SDL_RenderFillRect(mRenderer, &c.src);
        break;
    default:
        break;
    }
}

bool Surface::ApplyClip(int& offsetX, int& offsetY, Command& command)
{
    if (mClipStack.empty()) {
        return false;
    }
    const gcn::ClipRectangle& top = mClipStack.top();
    if (top.width <= 0 || top.height <= 0) {
        return false;
    }
    command.clip = SDL_Rect{top.x, top.y, top.width, top.height};
    // The offset is the area's origin on the surface, and callers add it to their own coordinates:
    // the point (3, 4) in an area with offset (100, 50) lands on (103, 54).
    offsetX = top.xOffset;
    offsetY = top.yOffset;
    return true;
}

void Surface::ApplyColor(Command& command)
{
    // A fully opaque colour replaces what is below it, so blending is needed only under 255.
    command.blend = mColor.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    command.r = static_cast<Uint8>(mColor.r);
    command.g = static_cast<Uint8>(mColor.g);
    command.b = static_cast<Uint8>(mColor.b);
    command.a = static_cast<Uint8>(mColor.a);
}

void Surface::DrawRegion(const gcn::Image* image, float x, float y, int width, int height, int srcX,
                         int srcY, float rotation, float scaleX, float scaleY, bool useHotSpot)
{
    const gcn::HGEImage* hgeImage = dynamic_cast<const gcn::HGEImage*>(image);
    // The cast gives null for a null image too, so overloads that pass an explicit size need no
    // check of their own.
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
    // The first two tests also catch a zero or negative width or height, and a region wholly
    // outside the texture. Values that are not finite must stop here, before they reach the
    // destination rectangle.
    if (right <= left || bottom <= top || scaleX == 0.0f || scaleY == 0.0f || !std::isfinite(scaleX) ||
        !std::isfinite(scaleY) || !std::isfinite(rotation) || !std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    int offsetX = 0;
    int offsetY = 0;
    const int flip = (scaleX < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (scaleY < 0.0f ? SDL_FLIP_VERTICAL : 0);
    // A plain copy can neither rotate nor mirror, so either one selects kCopyEx.
    Command command = Blank(rotation == 0.0f && flip == 0 ? Command::kCopy : Command::kCopyEx);
    if (!ApplyClip(offsetX, offsetY, command)) {
        return;
    }
    float hotX = 0.0f;
    float hotY = 0.0f;
    if (useHotSpot) {
        hgeImage->getSprite()->GetHotSpot(&hotX, &hotY);
    }
    // The hot spot in the coordinates of the part drawn.
    const float partHotX = hotX - static_cast<float>(left - srcX);
    // Moving the hot spot keeps a cut region in place. With srcX -4, width 10 and no hot spot,
    // left is 0, right is 6 and partHotX is -4, so at scale 1 the six visible columns start at x +
    // 4, where they would be in the uncut region.
    const float partHotY = hotY - static_cast<float>(top - srcY);
    const float partWidth = static_cast<float>(right - left);
    const float partHeight = static_cast<float>(bottom - top);
    const float absX = std::fabs(scaleX);
    const float absY = std::fabs(scaleY);
    // A negative scale mirrors the image about its hot spot.
    const float centerX = (scaleX < 0.0f ? partWidth - partHotX : partHotX) * absX;
    // Mirroring happens inside the destination rectangle, so the hot spot is measured from the
    // opposite edge. With a part 40 wide, a hot spot at 10 and scaleX -2, centerX is (40 - 10) * 2
    // = 60: the 80 wide picture starts at x - 60 and its hot spot stays on x.
    const float centerY = (scaleY < 0.0f ? partHeight - partHotY : partHotY) * absY;
    command.dst = SDL_FRect{x + static_cast<float>(offsetX) - centerX, y + static_cast<float>(offsetY) - centerY,
                            partWidth * absX, partHeight * absY};
    command.src = SDL_Rect{left, top, right - left, bottom - top};
    command.texture = texture.texture;

    // The colour of vertex 0 stands for the whole sprite. It is packed with alpha in the top byte:
    // 0x80FF4000 gives alpha 128, red 255, green 64 and blue 0.
    const DWORD color = hgeImage->getSprite()->GetColor(0);
    command.r = static_cast<Uint8>(color >> 16);
    command.g = static_cast<Uint8>(color >> 8);
    command.b = static_cast<Uint8>(color);
    command.a = static_cast<Uint8>(color >> 24);
    // Blending an opaque picture gives the same pixels through a much slower path.
    const bool blend = !texture.opaque || (color >> 24) < 0xFF;
    command.blend = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (command.op == Command::kCopyEx) {
        command.angle = rotation * kDegreesPerRadian;
        // SDL takes the pivot relative to the destination's corner. It is the same distance that
        // was subtracted to place that corner, so the hot spot stays put at any angle.
        command.center = SDL_FPoint{centerX, centerY};
        command.flip = flip;
    }
    Emit(command);
}

void Surface::drawImage(const gcn::Image* image, int srcX, int srcY, int dstX, int dstY, int width, int height)
{
    DrawRegion(image, static_cast<float>(dstX), static_cast<float>(dstY), width, height, srcX, srcY, 0.0f, 1.0f,
               1.0f, false);
}

void Surface::drawImage(const gcn::Image* image, int x, int y, int)
{
    // The size is read from the image before DrawRegion can reject a null one.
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
    Command command = Blank(Command::kText);
    if (texture == nullptr || !ApplyClip(offsetX, offsetY, command)) {
        return;
    }
    command.texture = texture;
    // The tint comes from the caller; mColor plays no part in text.
    command.r = static_cast<Uint8>(color.r);
    command.g = static_cast<Uint8>(color.g);
    command.b = static_cast<Uint8>(color.b);
    command.a = static_cast<Uint8>(color.a);
    command.src = SDL_Rect{x + offsetX, y + offsetY, width, height};
    Emit(command);
}

void Surface::drawPoint(int x, int y)
{
    int offsetX = 0;
    int offsetY = 0;
    Command command = Blank(Command::kPoint);
    if (ApplyClip(offsetX, offsetY, command)) {
        ApplyColor(command);
        command.src = SDL_Rect{x + offsetX, y + offsetY, 0, 0};
        Emit(command);
    }
}

void Surface::drawLine(int x1, int y1, int x2, int y2)
{
    int offsetX = 0;
    int offsetY = 0;
    Command command = Blank(Command::kLine);
    if (ApplyClip(offsetX, offsetY, command)) {
        ApplyColor(command);
        // The last two fields hold an end point, not a size, so they need the offset as well.
        command.src = SDL_Rect{x1 + offsetX, y1 + offsetY, x2 + offsetX, y2 + offsetY};
        Emit(command);
    }
}

void Surface::drawRectangle(const gcn::Rectangle& rectangle)
{
    int offsetX = 0;
    int offsetY = 0;
    Command command = Blank(Command::kRect);
    // Empty or inverted rectangles are dropped here and never enter the recorded frame.
    if (rectangle.width > 0 && rectangle.height > 0 && ApplyClip(offsetX, offsetY, command)) {
        ApplyColor(command);
        command.src = SDL_Rect{rectangle.x + offsetX, rectangle.y + offsetY, rectangle.width, rectangle.height};
        Emit(command);
    }
}

void Surface::fillRectangle(const gcn::Rectangle& rectangle)
{
    int offsetX = 0;
    int offsetY = 0;
    Command command = Blank(Command::kFill);
    if (rectangle.width > 0 && rectangle.height > 0 && ApplyClip(offsetX, offsetY, command)) {
        ApplyColor(command);
        command.src = SDL_Rect{rectangle.x + offsetX, rectangle.y + offsetY, rectangle.width, rectangle.height};
        Emit(command);
    }
}

// ApplyColor copies the colour into each command, so a change here affects later calls only, not
// those already recorded.
void Surface::setColor(const gcn::Color& color) { mColor = color; }

const gcn::Color& Surface::getColor() const { return mColor; }

}  // namespace platform
