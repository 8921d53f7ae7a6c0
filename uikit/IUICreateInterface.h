#pragma once

// IUICreateInterface: the factory of the client's small drawable elements. Every operation is
// implemented here; the main view inherits them unchanged. The operations keep no state and
// touch nothing of the object they are called on.
//
// Each operation takes the address of the caller's pointer first and returns 0 when it created
// the element (the caller owns it from then on; nothing frees it) or -1 when not, leaving the
// pointer null. The placements from a layout file (uikit/LayoutFile.h), by tag, show a message
// box (caption "VLUICreateInterface - <operation>") when the file cannot be opened or holds no
// usable record with the tag; a file that ends early counts as holding no such record. An image
// path with no layout path (shorter than 3 or longer than 260 characters) is refused with the
// open-failure message naming the image path. Element allocation failures give -1 silently.
// All calls on the user-interface thread while a platform Host runs.

class VLAnimation;
class VLButton;
class VLImage;
class VLPartAnimation;

struct IUICreateInterface {
    // Slot 0: a button placed at posX, posY of the record with tag.
    virtual int VLCreateButton(VLButton** button, const char* imagePath, int commandId, int tag);
    // Slot 1: a button at (x, y).
    virtual int VLCreateButton(VLButton** button, const char* imagePath, int commandId, int x, int y);
    // Slot 2: a sprite-sheet animation placed and sized by the kind-8 record with tag. A record
    // of another kind, or with a frame count, column or row count below 1, is refused with the
    // not-found message.
    virtual int VLCreatAnimete(VLAnimation** animation, const char* imagePath, int tag, unsigned fps,
                               int playMode, bool visibleAfterEnd);
    // Slot 3: a sprite-sheet animation with these values.
    virtual int VLCreatAnimete(VLAnimation** animation, const char* imagePath, int x, int y,
                               unsigned frameCount, unsigned columns, unsigned rows, unsigned fps,
                               int playMode, bool visibleAfterEnd);
    // Slot 4: a keyframe part animation with these values (the int is ignored by the element).
    virtual int VLCreatePartAnimation(VLPartAnimation** animation, const char* imagePath,
                                      const char* actionPath, int actionKey, int x, int y, int unused,
                                      bool flag);
    // Slot 5: a horizontal image strip placed by the record with tag; pageNum (its low 16 bits)
    // of a kind-2 record is the frame count, any other kind gives one frame. A kind-2 record whose
    // low 16 bits are 0 is refused with the not-found message.
    virtual int VLCreatImage(VLImage** image, const char* imagePath, int tag);
    // Slot 6: an image strip with these values.
    virtual int VLCreatImage(VLImage** image, const char* imagePath, int x, int y,
                             unsigned short frameCount, bool vertical);

protected:
    // Not deleted through the interface; the view that inherits it is destroyed as itself.
    ~IUICreateInterface() = default;
};
