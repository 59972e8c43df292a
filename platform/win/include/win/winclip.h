// The clipboard, on the system's clipboard. Constant values are those of the
// 16-bit API.
#pragma once

#include "windef.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_OEMTEXT 7

// Fails while another window holds the clipboard open.
BOOL OpenClipboard(HWND hwnd);
BOOL CloseClipboard();
// Frees what the clipboard holds and makes the window that opened it the owner.
BOOL EmptyClipboard();
// The clipboard takes the block (the caller must not free it); refused with 0
// when the clipboard is not open.
HANDLE SetClipboardData(UINT uFormat, HANDLE hData);
// The block belongs to the clipboard: read it, never free it.
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT uFormat);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
