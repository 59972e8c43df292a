// The message as a response-table handler receives it.
#pragma once

#include <windows.h>

struct TMessage {
    TMessage(HWND receiver, UINT message, WPARAM wParam, LPARAM lParam)
        : Receiver(receiver), Message(message), WParam(wParam),
          LParam(lParam), LP{LOWORD(lParam), HIWORD(lParam)} {}

    HWND Receiver;
    UINT Message;
    WPARAM WParam;
    LPARAM LParam;
    // The two words of LParam in the 16-bit layout: for WM_COMMAND from a
    // control, Lo is the control's window and Hi its notification code.
    struct {
        WORD Lo;
        WORD Hi;
    } LP;
    LRESULT Result = 0;
};
typedef TMessage& RTMessage;
