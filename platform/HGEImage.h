// gcn::HGEImage: a guichan image that the platform surface draws, with its engine sprite.
//
// The pixels are decoded once per file and shared by every image object of that file; the object
// itself holds only its sprite (hot spot and colour). A file that cannot be loaded is reported
// once per file on stderr and gives an empty image (0 by 0, draws nothing). Paths are relative to
// the resource folder ('\' counts as '/'). Needs a running platform Host (asserted). An image
// created with new and never deleted is freed when the Host shuts down.
#pragma once

#include <string>

#include <guichan/color.hpp>
#include <guichan/image.hpp>

#include "platform/hgeSprite.h"

namespace platform {
struct Texture;
}

namespace gcn {

class HGEImage : public Image {
public:
    explicit HGEImage(const std::string& path);
    ~HGEImage() override;

    // The sprite whose hot spot and colour apply to every later drawing of this image.
    hgeSprite* getSprite() { return &mSprite; }
    const hgeSprite* getSprite() const { return &mSprite; }

    // The shared pixels, null for an empty image. For the platform surface.
    const platform::Texture* getTexture() const { return mTexture; }

    // Inherited from Image
    void free() override;
    int getWidth() const override;
    int getHeight() const override;
    // Pixels live on the renderer: reading gives transparent black, writing does nothing.
    Color getPixel(int x, int y) override;
    void putPixel(int x, int y, const Color& color) override;
    void convertToDisplayFormat() override;

private:
    hgeSprite mSprite;
    const platform::Texture* mTexture = nullptr;
};

}  // namespace gcn
