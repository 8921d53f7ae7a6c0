// FontConfig: the program's own fontconfig configuration, so that a face name gives the same font
// on every machine with the same fonts, whatever the user's fontconfig files say.
//
// The configuration lists the system's font folders (read through fontconfig's caches where they
// are fresh), or those of the file that FONTCONFIG_FILE names when it is set, and says which faces
// stand for the Windows face names the client asks for: "宋体" a CJK face whose Latin letters take
// half the width of a CJK character (spacing dual or mono), "微软雅黑" a proportional sans. Used by
// the platform's fonts and by the pack generator.
#pragma once

#include <fontconfig/fontconfig.h>

#include <string>

namespace platform {

// A fresh configuration with its fonts listed, owned by the caller (FcConfigDestroy); null when
// fontconfig cannot build one.
FcConfig* LoadFontConfig();

// The font a face name (UTF-8) gives for Chinese text: its file, the face index in it, and
// whether the face lays Latin letters on half a CJK width. False when there is none.
bool FindFace(FcConfig* config, const std::string& family, std::string& file, int& index, bool& halfWidth);

}  // namespace platform
