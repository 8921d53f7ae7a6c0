#pragma once

// Null-tolerant switches for the view's drawable objects. An element placed from a layout file
// stays null when its file or tag is missing, and the server entries may arrive before the
// resources are loaded; neither may crash the view.

#include <guichan/widget.hpp>

#include "platform/ZRKHgeButton.h"
#include "uikit/VLButton.h"
#include "uikit/VLImage.h"

namespace view_detail {

inline void SetVisible(VLButton* button, bool visible)
{
    if (button != nullptr)
        button->SetVisible(visible);
}

inline void SetEnabled(VLButton* button, bool enabled)
{
    if (button != nullptr)
        button->SetEnabled(enabled);
}

inline void SetVisible(gcn::Widget* widget, bool visible)
{
    if (widget != nullptr)
        widget->setVisible(visible);
}

inline void SetEnabled(gcn::Widget* widget, bool enabled)
{
    if (widget != nullptr)
        widget->setEnabled(enabled);
}

}  // namespace view_detail
