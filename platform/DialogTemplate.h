// DialogTemplate: a dialog resource: the controls of a dialog with their ids, texts and places,
// as the program's resources hold them. Plain constant data; the skin dialog (CSkinDialogEx)
// builds its widgets from it.
//
// Places are pixels of the dialog's client area (below the skin's title bar), x to the right and
// y down. Texts are code page 936. A program keeps its templates as constexpr tables; the platform
// keeps only a reference while a dialog lives.
#pragma once

#include <cstddef>

#include "platform/WinTypes.h"

namespace platform {

enum class ControlKind {
    kCheckBox,      // an auto check box with its caption
    kDropDownList,  // a drop-down list (CComboBox)
    kPushButton,    // a push button (CSkinButton)
    kIcon,          // a static icon: the text names the icon resource, drawn to the control's size
    kLabel,         // a static text
    kGroupBox,      // a frame with its caption at the top left
};

struct DialogControl {
    ControlKind kind;
    int id;  // -1 for statics nobody asks for
    const char* text;
    int x, y, width, height;
};

struct DialogTemplate {
    UINT id;               // the resource number
    const char* fontFace;  // face name for every control
    int fontSize;          // pixels
    const char* title;     // null: none of its own
    int width, height;     // client area, pixels
    const DialogControl* controls;
    std::size_t controlCount;
};

}  // namespace platform
