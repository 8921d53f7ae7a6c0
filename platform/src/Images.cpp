/*
 * Connects the engine's sprite, image and input calls to the running host. An image borrows its
 * texture from the host's ImageCache and keeps its hot spot and corner colours in its own sprite,
 * so images of one file share pixels but not tint. The HGE methods read mouse and keyboard state
 * from the host's InputService and pass channel stops to its sound service.
 */
#include <algorithm>
#include <cmath>

#include "platform/HGEImage.h"
#include "platform/ZRKHgeImage.h"
#include "platform/hge.h"
#include "platform/src/HostServices.h"

hgeSprite::hgeSprite() : mColors{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF} {}

void hgeSprite::SetColor(DWORD color, int corner)
{
    // Corner -1 sets all four corners; other values outside 0 to 3 change nothing.
    if (corner == -1) {
        std::fill(std::begin(mColors), std::end(mColors), color);
    } else if (corner >= 0 && corner < 4) {
        mColors[corner] = color;
    }
}

// An index outside 0 to 3, -1 included, reads corner 0.
DWORD hgeSprite::GetColor(int corner) const { return mColors[corner >= 0 && corner < 4 ? corner : 0]; }

void hgeSprite::SetHotSpot(float x, float y)
{
    mHotX = x;
    mHotY = y;
}

void hgeSprite::GetHotSpot(float* x, float* y) const
{
    if (x != nullptr) {
        *x = mHotX;
    }
    if (y != nullptr) {
        *y = mHotY;
    }
}

namespace gcn {

HGEImage::HGEImage(const std::string& path)
{
    platform::HostServices& s = platform::RequireHost("an image").Services();
    mTexture = s.images->Load(path);
    s.registry.Track(this, platform::ObjectRegistry::kImage, [](void* image) { delete static_cast<HGEImage*>(image); });
}

HGEImage::~HGEImage()
{
    // Get with a null check, since RequireHost would abort when an image outlives the host.
    if (platform::Host* host = platform::Host::Get()) {
        host->Services().registry.Untrack(this);
    }
}

// Nothing to release: the texture belongs to the ImageCache and other images may be using it.
void HGEImage::free() {}

// A file that could not be loaded leaves mTexture null and counts as 0 by 0.
int HGEImage::getWidth() const { return mTexture != nullptr ? mTexture->width : 0; }

int HGEImage::getHeight() const { return mTexture != nullptr ? mTexture->height : 0; }

Color HGEImage::getPixel(int, int) { return Color(0, 0, 0, 0); }

void HGEImage::putPixel(int, int, const Color&) {}

void HGEImage::convertToDisplayFormat() {}

}  // namespace gcn

ZRKHgeImage::ZRKHgeImage(const char* path, bool) : gcn::HGEImage(path != nullptr ? path : "") {}

ZRKHgeImage::ZRKHgeImage(const std::string& path, bool) : gcn::HGEImage(path) {}

void ZRKHgeImage::SetHotSpot(float x, float y) { getSprite()->SetHotSpot(x, y); }

void ZRKHgeImage::SetCenterHotSpot()
{
    // Uses the size known at this moment: 101 by 40 gives 50.5 and 20, a missing image 0 and 0.
    getSprite()->SetHotSpot(static_cast<float>(getWidth()) / 2.0f, static_cast<float>(getHeight()) / 2.0f);
}

void ZRKHgeImage::SetAlpha(float alpha)
{
    // NaN and both infinities become fully opaque, as clamp and lround cannot handle NaN
    // meaningfully.
    const float clamped = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f;
    const DWORD a = static_cast<DWORD>(std::lround(clamped * 255.0f));
    for (int corner = 0; corner < 4; ++corner) {
        // Replaces the top byte and keeps each corner's own RGB: alpha 0.5 rounds to 128, so
        // 0xFFFFFFFF becomes 0x80FFFFFF.
        getSprite()->SetColor((getSprite()->GetColor(corner) & 0x00FFFFFF) | a << 24, corner);
    }
}

void HGE::Input_GetMousePos(float* x, float* y)
{
    const platform::InputService& input = mHost.Services().input;
    if (x != nullptr) {
        *x = input.MouseX();
    }
    if (y != nullptr) {
        *y = input.MouseY();
    }
}

namespace {

// Button index of a mouse key code, -1 for any other key.
int ButtonOf(int key)
{
    switch (key) {
    case HGEK_LBUTTON:
        return 0;
    case HGEK_RBUTTON:
        return 1;
    case HGEK_MBUTTON:
        return 2;
    default:
        return -1;
    }
}

}  // namespace

bool HGE::Input_KeyDown(int key) { return mHost.Services().input.WentDown(ButtonOf(key)); }

bool HGE::Input_KeyUp(int key) { return mHost.Services().input.WentUp(ButtonOf(key)); }

bool HGE::Input_GetKeyState(int key) { return mHost.Services().input.Held(ButtonOf(key)); }

int HGE::Input_GetChar() { return mHost.Services().input.Char(); }

int HGE::Input_GetMouseWheel() { return mHost.Services().input.Wheel(); }

void HGE::Channel_Stop(HCHANNEL channel)
{
    platform::HostServices& s = mHost.Services();
    s.sound->Stop(channel);
    for (platform::PlayedSound& played : s.sounds) {
        // Marks every record carrying this channel number; channel 0 never matches a record.
        if (played.channel == channel && channel != 0) {
            played.stopped = true;
        }
    }
}

void HGE::Release() {}

HGE* hgeCreate(int version)
{
    platform::Host* host = platform::Host::Get();
    // Hands out the host's own engine, not a new object, which is why Release does nothing; a
    // different version number yields null.
    return host != nullptr && version == HGE_VERSION ? &host->Engine() : nullptr;
}
