// Window words and longs: the style, the id, the extra bytes of the class,
// and a dialog's own values.
#include "dialog.h"
#include "window.h"
#include "windows.h"

#include <cstring>

using namespace plmr::user;

static bool extraRange(const Window& w, int offset, std::size_t size) {
    return offset >= 0 && std::size_t(offset) + size <= w.extra.size();
}

LONG GetWindowLong(HWND hwnd, int nOffset) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    if (w->dialog && nOffset >= 0 && nOffset <= DWL_USER)
        return LONG(dialogLong(*w, nOffset));
    switch (nOffset) {
    case GWL_STYLE:
        return LONG(w->style);
    case GWL_EXSTYLE:
        return LONG(w->exStyle);
    case GWL_USERDATA:
        return LONG(w->userData);
    default:
        break;
    }
    if (!extraRange(*w, nOffset, sizeof(LONG)))
        return 0;
    LONG value;
    std::memcpy(&value, w->extra.data() + nOffset, sizeof value);
    return value;
}

LONG SetWindowLong(HWND hwnd, int nOffset, LONG nVal) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    const LONG old = GetWindowLong(hwnd, nOffset);
    if (w->dialog && nOffset >= 0 && nOffset <= DWL_USER) {
        setDialogLong(*w, nOffset, nVal);
        return old;
    }
    switch (nOffset) {
    case GWL_STYLE:
        w->style = DWORD(nVal);
        return old;
    case GWL_EXSTYLE:
        w->exStyle = DWORD(nVal);
        return old;
    case GWL_USERDATA:
        w->userData = nVal;
        return old;
    default:
        break;
    }
    if (!extraRange(*w, nOffset, sizeof(LONG)))
        return 0;
    std::memcpy(w->extra.data() + nOffset, &nVal, sizeof nVal);
    return old;
}

WORD GetWindowWord(HWND hwnd, int nOffset) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    switch (nOffset) {
    case GWW_HINSTANCE:
        return w->instance;
    case GWW_HWNDPARENT:
        return GetParent(hwnd);
    case GWW_ID:
        return WORD(w->id);
    default:
        break;
    }
    if (!extraRange(*w, nOffset, sizeof(WORD)))
        return 0;
    WORD value;
    std::memcpy(&value, w->extra.data() + nOffset, sizeof value);
    return value;
}

WORD SetWindowWord(HWND hwnd, int nOffset, WORD nVal) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    const WORD old = GetWindowWord(hwnd, nOffset);
    if (nOffset == GWW_ID) {
        w->id = nVal;
        return old;
    }
    if (!extraRange(*w, nOffset, sizeof(WORD)))
        return 0;
    std::memcpy(w->extra.data() + nOffset, &nVal, sizeof nVal);
    return old;
}

LPARAM GetWindowLongPtr(HWND hwnd, int nOffset) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    if (w->dialog && nOffset >= 0 && nOffset <= DWL_USER)
        return dialogLong(*w, nOffset);
    if (nOffset == GWL_WNDPROC)
        return reinterpret_cast<LPARAM>(w->proc);
    if (nOffset == GWL_USERDATA)
        return w->userData;
    return GetWindowLong(hwnd, nOffset);
}

LPARAM SetWindowLongPtr(HWND hwnd, int nOffset, LPARAM nVal) {
    Window* w = window(hwnd);
    if (!w)
        return 0;
    const LPARAM old = GetWindowLongPtr(hwnd, nOffset);
    if (w->dialog && nOffset >= 0 && nOffset <= DWL_USER) {
        setDialogLong(*w, nOffset, nVal);
    } else if (nOffset == GWL_WNDPROC) {
        if (!nVal)
            return 0;
        w->proc = reinterpret_cast<WNDPROC>(nVal);
    } else if (nOffset == GWL_USERDATA) {
        w->userData = nVal;
    } else {
        SetWindowLong(hwnd, nOffset, LONG(nVal));
    }
    return old;
}
