#include "uikit/IUICreateInterface.h"

#include <cstdio>
#include <new>
#include <string>

#include "platform/Afx.h"
#include "platform/CommandLine.h"
#include "platform/Host.h"
#include "uikit/LayoutFile.h"
#include "uikit/VLAnimation.h"
#include "uikit/VLButton.h"
#include "uikit/VLImage.h"
#include "uikit/VLPartAnimation.h"

namespace {

// The texts of one placement operation (code page 936 at run time).
struct PlacementTexts {
    const char* caption;
    const char* notFound;  // %d: the tag
};

constexpr PlacementTexts kButtonTexts{"VLUICreateInterface - VLCreateButton", "没有找到按钮标签:%d"};
constexpr PlacementTexts kAnimationTexts{"VLUICreateInterface - VLCreatAnimete",
                                         "没有找到动画标签:%d"};
constexpr PlacementTexts kImageTexts{"VLUICreateInterface - VLCreatImage", "没有找到图片标签:%d"};
constexpr char kOpenFailedText[] = "打开文件失败:%s";

// Formats the whole message, however long the path: a cut text would hide which file is meant.
template <class Arg>
void ShowMessage(const char* caption, const char* format, Arg arg)
{
    const int length = std::snprintf(nullptr, 0, format, arg);
    if (length < 0)
        return;
    std::string buff(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(&buff[0], buff.size(), format, arg);
    MessageBox(nullptr, buff.c_str(), caption, MB_OK);
}

// A layout path is relative to the resource folder, as image paths are.
std::string ResourceFile(const char* path)
{
    const platform::Host* host = platform::Host::Get();
    return host != nullptr ? host->ResourcePath(path)
                           : std::string(platform::DefaultResourceDir()) + "/" + path;
}

// The record with tag from the layout file of imagePath; shows the message and gives false when
// there is none. The file is closed again before this returns.
bool FindPlacement(const char* imagePath, int tag, const PlacementTexts& texts, ATT_RECORD& record)
{
    char NameBuff[layout::kPathBufferSize];
    if (!layout::DerivePath(imagePath, NameBuff)) {
        ShowMessage(texts.caption, kOpenFailedText, imagePath != nullptr ? imagePath : "");
        return false;
    }
    switch (layout::FindRecord(ResourceFile(NameBuff).c_str(), tag, record)) {
    case layout::Lookup::kFound:
        return true;
    case layout::Lookup::kOpenFailed:
        ShowMessage(texts.caption, kOpenFailedText, static_cast<const char*>(NameBuff));
        return false;
    case layout::Lookup::kNotFound:
    case layout::Lookup::kTruncated:
        break;
    }
    ShowMessage(texts.caption, texts.notFound, tag);
    return false;
}

// Hands the new element to the caller; an element that cannot be allocated gives -1.
template <class Element, class Make>
int Create(Element** out, Make make)
{
    try {
        *out = make();
        return 0;
    } catch (const std::bad_alloc&) {
        *out = nullptr;
        return -1;
    }
}

// Clears the caller's pointer first, so that it is null after every failure.
template <class Element>
bool Start(Element** out, const char* imagePath)
{
    if (out == nullptr)
        return false;
    *out = nullptr;
    return imagePath != nullptr;
}

}  // namespace

int IUICreateInterface::VLCreateButton(VLButton** button, const char* imagePath, int commandId, int tag)
{
    ATT_RECORD record{};
    if (!Start(button, imagePath) || !FindPlacement(imagePath, tag, kButtonTexts, record))
        return -1;
    return Create(button, [&] { return new VLButton(imagePath, commandId, record.posX, record.posY); });
}

int IUICreateInterface::VLCreateButton(VLButton** button, const char* imagePath, int commandId, int x,
                                       int y)
{
    if (!Start(button, imagePath))
        return -1;
    return Create(button, [&] { return new VLButton(imagePath, commandId, x, y); });
}

int IUICreateInterface::VLCreatAnimete(VLAnimation** animation, const char* imagePath, int tag,
                                       unsigned fps, int playMode, bool visibleAfterEnd)
{
    ATT_RECORD record{};
    if (!Start(animation, imagePath) || !FindPlacement(imagePath, tag, kAnimationTexts, record))
        return -1;
    // Only a frames record says how the sheet is cut; an animation needs at least one of each.
    if (record.Att != ATT_KIND_FRAMES || record.animeteAllFrame < 1 || record.animeteXFrame < 1 ||
        record.animeteYFrame < 1) {
        ShowMessage(kAnimationTexts.caption, kAnimationTexts.notFound, tag);
        return -1;
    }
    return Create(animation, [&] {
        return new VLAnimation(imagePath, record.posX, record.posY,
                               static_cast<unsigned>(record.animeteAllFrame),
                               static_cast<unsigned>(record.animeteXFrame),
                               static_cast<unsigned>(record.animeteYFrame), fps, playMode,
                               visibleAfterEnd);
    });
}

int IUICreateInterface::VLCreatAnimete(VLAnimation** animation, const char* imagePath, int x, int y,
                                       unsigned frameCount, unsigned columns, unsigned rows,
                                       unsigned fps, int playMode, bool visibleAfterEnd)
{
    if (!Start(animation, imagePath))
        return -1;
    return Create(animation, [&] {
        return new VLAnimation(imagePath, x, y, frameCount, columns, rows, fps, playMode,
                               visibleAfterEnd);
    });
}

int IUICreateInterface::VLCreatePartAnimation(VLPartAnimation** animation, const char* imagePath,
                                              const char* actionPath, int actionKey, int x, int y,
                                              int unused, bool flag)
{
    if (!Start(animation, imagePath) || actionPath == nullptr)
        return -1;
    return Create(animation, [&] {
        return new VLPartAnimation(imagePath, actionPath, actionKey, x, y, unused, flag);
    });
}

int IUICreateInterface::VLCreatImage(VLImage** image, const char* imagePath, int tag)
{
    ATT_RECORD record{};
    if (!Start(image, imagePath) || !FindPlacement(imagePath, tag, kImageTexts, record))
        return -1;
    const unsigned short frameCount =
        record.Att == ATT_KIND_PAGES ? static_cast<unsigned short>(record.pageNum & 0xFFFF) : 1;
    // A strip of no frames cannot be divided into frames.
    if (frameCount == 0) {
        ShowMessage(kImageTexts.caption, kImageTexts.notFound, tag);
        return -1;
    }
    return Create(image, [&] { return new VLImage(imagePath, record.posX, record.posY, frameCount, false); });
}

int IUICreateInterface::VLCreatImage(VLImage** image, const char* imagePath, int x, int y,
                                     unsigned short frameCount, bool vertical)
{
    if (!Start(image, imagePath))
        return -1;
    return Create(image, [&] { return new VLImage(imagePath, x, y, frameCount, vertical); });
}
