/*
 * Turns numeric icon ids into decoded pictures and puts them on the real window. LoadIcon keeps
 * each result in the host's icon map, which owns the pixels, so the handles that windows hold are
 * borrowed and last only as long as that map entry. SetIcon stores a handle in the window and, for
 * the main window alone, passes the preferred one on to SDL.
 */
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/Afx.h"
#include "platform/src/HostServices.h"
#include "platform/src/Icons.h"
#include "platform/src/PackFiles.h"

struct HINSTANCE__ {};

namespace {

HINSTANCE__ sModule;

// Where the icon resource id lies in the resource folder.
std::string IconPath(UINT id) { return "Zelvaran/Icons/" + std::to_string(id) + ".png"; }

// Shows the main window's icon on the real window, if there is one.
void ShowIcon(platform::HostServices& s, HICON icon)
{
    s.windowIcon = icon;
    if (s.window != nullptr && icon != nullptr && icon->pixels != nullptr) {
        SDL_SetWindowIcon(s.window, icon->pixels);
    }
}

}  // namespace

HINSTANCE AfxGetResourceHandle() { return &sModule; }

HICON LoadIcon(HINSTANCE, LPCSTR name)
{
    platform::Host* host = platform::Host::Get();
    const uintptr_t id = reinterpret_cast<uintptr_t>(name);
    // The id travels in the pointer value itself: 1 to 0xFFFF is accepted, anything larger is
    // taken for a real pointer and refused.
    if (host == nullptr || id == 0 || id > 0xFFFF) {
        return nullptr;
    }
    platform::HostServices& s = host->Services();
    auto found = s.icons.find(static_cast<UINT>(id));
    if (found != s.icons.end()) {
        return found->second.get();
    }
    const std::string file = host->ResourcePath(IconPath(static_cast<UINT>(id)));
    std::unique_ptr<HICON__> icon;
    std::string error;
    if (SDL_Surface* pixels = platform::LoadImageFile(file, error)) {
        icon = std::make_unique<HICON__>(pixels);
    } else {
        std::fprintf(stderr, "platform: cannot load icon %u from %s: %s\n", static_cast<unsigned>(id), file.c_str(),
                     error.c_str());
    }
    // Read before the move empties icon. A failed load is stored as null too, so asking again
    // neither reads the file nor prints a second time.
    HICON result = icon.get();
    s.icons.emplace(static_cast<UINT>(id), std::move(icon));
    return result;
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    HICON& slot = bigIcon ? mBigIcon : mSmallIcon;
    HICON previous = slot;
    slot = icon;
    platform::Host* host = platform::Host::Get();
    if (host != nullptr && host->MainWindow() == this) {
        // The big icon wins; the small one shows only while no big one is set.
        ShowIcon(host->Services(), mBigIcon != nullptr ? mBigIcon : mSmallIcon);
    }
    return previous;
}

HICON CWnd::GetIcon(BOOL bigIcon) const { return bigIcon ? mBigIcon : mSmallIcon; }
