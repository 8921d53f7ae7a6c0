/*
 * Builds a private fontconfig configuration and looks up font files in it. LoadFontConfig reads a
 * folder list and then the face rules into one configuration and scans the fonts; FindFace runs a
 * name through those rules and returns the closest font's file, index and spacing. The rules work
 * at two moments: two replace the requested family before matching, and one changes the spacing of
 * the font that was matched.
 */
#include "platform/src/FontConfig.h"

#include <cstdlib>

namespace platform {

namespace {

// WenQuanYi Micro Hei Mono draws Latin letters 0.6 of a CJK width; it is marked dual, so that they
// are laid on half a CJK width, the layout the client's space-padded columns were made for.
constexpr char kSystemFolders[] = u8R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
</fontconfig>
)";

// Within a family list the first name is preferred and the second is the fallback. The last rule
// has target font, so it acts on the result of FcFontMatch, which is where FindFace reads the
// spacing.
constexpr char kFaces[] = u8R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <test name="family"><string>宋体</string></test>
    <edit name="family" mode="assign" binding="strong">
      <string>WenQuanYi Micro Hei Mono</string>
      <string>Noto Sans Mono CJK SC</string>
    </edit>
  </match>
  <match target="pattern">
    <test name="family"><string>微软雅黑</string></test>
    <edit name="family" mode="assign" binding="strong">
      <string>WenQuanYi Micro Hei</string>
      <string>Noto Sans CJK SC</string>
    </edit>
  </match>
  <match target="font">
    <test name="family"><string>WenQuanYi Micro Hei Mono</string></test>
    <edit name="spacing" mode="assign"><const>dual</const></edit>
  </match>
</fontconfig>
)";

}  // namespace

FcConfig* LoadFontConfig()
{
    // FcConfigCreate gives an empty configuration, so the user's own font files settings stay out
    // unless loaded below.
    FcConfig* config = FcConfigCreate();
    if (config == nullptr) {
        return nullptr;
    }
    // FONTCONFIG_FILE, fontconfig's own variable, names the folders for a run in a sandbox or a test.
    const char* folders = std::getenv("FONTCONFIG_FILE");
    const bool listed = folders != nullptr && *folders != '\0'
                            ? FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(folders), FcTrue)
                            : FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kSystemFolders),
                                                             FcTrue);
    // The face rules are added whichever folder list was read. The font scan comes last because it
    // needs the folders; a failure at any step frees the half-built configuration.
    if (!listed || !FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFaces), FcTrue) ||
        !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

bool FindFace(FcConfig* config, const std::string& family, std::string& file, int& index, bool& halfWidth)
{
    if (config == nullptr) {
        return false;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Without the language a Chinese name unknown here would find a Latin face.
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    FcLangSetDestroy(languages);
    // Both substitutions have to come before FcFontMatch: the first applies the family rules, the
    // second fills in what the pattern leaves open.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    bool found = false;
    if (match != nullptr) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
            int faceIndex = 0;
            if (FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex) != FcResultMatch) {
                faceIndex = 0;
            }
            int spacing = FC_PROPORTIONAL;
            if (FcPatternGetInteger(match, FC_SPACING, 0, &spacing) != FcResultMatch) {
                spacing = FC_PROPORTIONAL;
            }
            // path points into match, so it is copied before match is destroyed. The three outputs
            // are written only when a file was found.
            file = reinterpret_cast<const char*>(path);
            index = faceIndex;
            // A request for 宋体 that lands on WenQuanYi Micro Hei Mono has been marked dual by the
            // rule above and gives true; a font with no spacing entry gives false.
            halfWidth = spacing == FC_DUAL || spacing == FC_MONO;
            found = true;
        }
        FcPatternDestroy(match);
    }
    return found;
}

}  // namespace platform
