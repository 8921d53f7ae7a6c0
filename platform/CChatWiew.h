// CChatWiew: the chat view of the game frame. The game has no chat: the view shows nothing. The
// dialog creates it in CreateChatWiew; the platform owns and deletes it.
#pragma once

#include "platform/CWnd.h"

class CChatWiew : public CWnd {
public:
    CChatWiew() = default;
    ~CChatWiew() override = default;
};
