// "BorBtn": a push button whose face is a bitmap. The face is the bitmap
// resource numbered id + 1000 of the module that made the button; OK (1),
// Cancel (2) and Help (998) fall back on faces of this module's own. A button
// with BBS_BITMAP only shows its bitmap, sized to it, and takes no input.
#include "bitmapsize.h"
#include "bwcc.h"
#include "colours.h"
#include <plmr_internal/accessible.h>

#include <algorithm>

namespace plmr::bwcc {

namespace {

// The window's extra words: the face bitmap and the state flags.
constexpr int faceWord = 0;
constexpr int flagsWord = 2;
constexpr int extraBytes = 4;

enum Flag : WORD {
    Pressed = 0x01,   // drawn pushed in
    MouseDown = 0x02, // the left button went down on it and is still down
    SpaceDown = 0x04, // the space bar went down on it and is still down
    Focused = 0x08,
};

WORD flags(HWND hwnd) {
    return GetWindowWord(hwnd, flagsWord);
}
bool has(HWND hwnd, Flag f) {
    return (flags(hwnd) & f) != 0;
}

void repaint(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

void setFlag(HWND hwnd, Flag f, bool on) {
    const WORD before = flags(hwnd);
    const WORD after = on ? WORD(before | f) : WORD(before & ~f);
    if (after == before)
        return;
    SetWindowWord(hwnd, flagsWord, after);
    if (f == Pressed || f == Focused)
        repaint(hwnd);
}

HBITMAP face(HWND hwnd) {
    return HBITMAP(GetWindowWord(hwnd, faceWord));
}

bool bitmapOnly(HWND hwnd) {
    return (DWORD(GetWindowLong(hwnd, GWL_STYLE)) & BBS_BITMAP) != 0;
}

bool isDefault(HWND hwnd) {
    return (DWORD(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F) == BS_DEFPUSHBUTTON;
}

bool hasStandardFace(int id) {
    return id == IDOK || id == IDCANCEL || id == 998;
}

HBITMAP loadFace(HWND hwnd) {
    const int id = GetDlgCtrlID(hwnd);
    // Ids near the top of the 16-bit range have no face: id + 1000 would wrap.
    if (id < 0 || id + faceBitmapOffset > 0xFFFF)
        return 0;
    const LPCSTR name = MAKEINTRESOURCE(id + faceBitmapOffset);
    const HINSTANCE owner = HINSTANCE(GetWindowWord(hwnd, GWW_HINSTANCE));
    HBITMAP bitmap = owner ? LoadBitmap(owner, name) : HBITMAP(0);
    if (!bitmap && hasStandardFace(id))
        bitmap = LoadBitmap(moduleInstance(), name);
    return bitmap;
}

// A memory DC holding a bitmap, given back when it goes out of scope.
class BitmapDC {
public:
    BitmapDC(HDC target, HBITMAP bitmap) : m_dc(CreateCompatibleDC(target)) {
        m_old = SelectObject(m_dc, bitmap);
    }
    ~BitmapDC() {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
    }
    BitmapDC(const BitmapDC&) = delete;
    BitmapDC& operator=(const BitmapDC&) = delete;
    HDC handle() const { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// Copies the bitmap with its top-left at (x, y), leaving out what falls
// outside clip.
void drawBitmapClipped(HDC hdc, HBITMAP bitmap, int x, int y, const RECT& clip) {
    int width = 0, height = 0;
    if (!bitmapSize(bitmap, &width, &height))
        return;
    int sx = 0, sy = 0;
    if (x < clip.left) {
        sx = clip.left - x;
        x = clip.left;
    }
    if (y < clip.top) {
        sy = clip.top - y;
        y = clip.top;
    }
    width = std::min(width - sx, int(clip.right) - x);
    height = std::min(height - sy, int(clip.bottom) - y);
    if (width <= 0 || height <= 0)
        return;
    const BitmapDC source(hdc, bitmap);
    BitBlt(hdc, x, y, width, height, source.handle(), sx, sy, SRCCOPY);
}

void drawCaption(HWND hwnd, HDC hdc, const RECT& faceRect, int offset) {
    char text[128];
    const int length = GetWindowText(hwnd, text, sizeof text);
    const DWORD extent = GetTextExtent(hdc, text, length);
    const int x = (faceRect.left + faceRect.right - int(LOWORD(extent))) / 2 + offset;
    const int y = (faceRect.top + faceRect.bottom - int(HIWORD(extent))) / 2 + offset;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, frameColour);
    TextOut(hdc, x, y, text, length);
}

// Every other pixel of the rectangle's outline, as the focus is shown.
void drawFocus(HDC hdc, const RECT& r) {
    for (int x = r.left; x < r.right; x += 2) {
        SetPixel(hdc, x, r.top, frameColour);
        SetPixel(hdc, x, r.bottom - 1, frameColour);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        SetPixel(hdc, r.left, y, frameColour);
        SetPixel(hdc, r.right - 1, y, frameColour);
    }
}

void paintButton(HWND hwnd, HDC hdc) {
    RECT r;
    GetClientRect(hwnd, &r);
    const HBITMAP bitmap = face(hwnd);
    if (bitmapOnly(hwnd)) {
        if (bitmap)
            drawBitmapClipped(hdc, bitmap, 0, 0, r);
        return;
    }
    // A black outline with its corner pixels left out, doubled on the default button.
    fillSolid(hdc, r.left + 1, r.top, r.right - 1, r.top + 1, frameColour);
    fillSolid(hdc, r.left + 1, r.bottom - 1, r.right - 1, r.bottom, frameColour);
    fillSolid(hdc, r.left, r.top + 1, r.left + 1, r.bottom - 1, frameColour);
    fillSolid(hdc, r.right - 1, r.top + 1, r.right, r.bottom - 1, frameColour);
    RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    if (isDefault(hwnd)) {
        fillSolid(hdc, inner.left, inner.top, inner.right, inner.top + 1, frameColour);
        fillSolid(hdc, inner.left, inner.bottom - 1, inner.right, inner.bottom, frameColour);
        fillSolid(hdc, inner.left, inner.top, inner.left + 1, inner.bottom, frameColour);
        fillSolid(hdc, inner.right - 1, inner.top, inner.right, inner.bottom, frameColour);
        inner = RECT{inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
    }
    const bool pressed = has(hwnd, Pressed);
    fillSolid(hdc, inner.left, inner.top, inner.right, inner.bottom, faceColour);
    if (pressed) {
        fillSolid(hdc, inner.left, inner.top, inner.right, inner.top + 1, shadowColour);
        fillSolid(hdc, inner.left, inner.top, inner.left + 1, inner.bottom, shadowColour);
    } else {
        drawEdge(hdc, inner, Edge::Raised, 2);
    }
    // The face keeps its place inside the bevel; pressing moves its picture
    // one pixel down and to the right.
    const RECT faceRect{inner.left + 2, inner.top + 2, inner.right - 2, inner.bottom - 2};
    const int offset = pressed ? 1 : 0;
    if (bitmap) {
        int width = 0, height = 0;
        bitmapSize(bitmap, &width, &height);
        const int x = (faceRect.left + faceRect.right - width) / 2 + offset;
        const int y = (faceRect.top + faceRect.bottom - height) / 2 + offset;
        drawBitmapClipped(hdc, bitmap, x, y, faceRect);
    } else {
        drawCaption(hwnd, hdc, faceRect, offset);
    }
    if (has(hwnd, Focused))
        drawFocus(hdc, RECT{faceRect.left + 1, faceRect.top + 1, faceRect.right - 1,
                            faceRect.bottom - 1});
}

void click(HWND hwnd) {
    if (!IsWindowEnabled(hwnd))
        return;
    SendMessage(GetParent(hwnd), WM_COMMAND, WPARAM(GetDlgCtrlID(hwnd)),
                MAKELPARAM(hwnd, BN_CLICKED));
}

bool inside(HWND hwnd, LPARAM point) {
    RECT r;
    GetClientRect(hwnd, &r);
    const int x = short(LOWORD(point)), y = short(HIWORD(point));
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// What assistive tools call the button: the string numbered like its face in
// the module that made it, else the standard face's word, else its text.
void nameForTools(HWND hwnd) {
    using plmr::user::AccessibleKind;
    plmr::user::setAccessibleKind(hwnd, bitmapOnly(hwnd) ? AccessibleKind::Picture
                                                         : AccessibleKind::PushButton);
    const int id = GetDlgCtrlID(hwnd);
    if (id < 0 || id + faceBitmapOffset > 0xFFFF)
        return;
    const HINSTANCE owner = HINSTANCE(GetWindowWord(hwnd, GWW_HINSTANCE));
    char name[128];
    if (owner && LoadString(owner, UINT(id + faceBitmapOffset), name, sizeof name) > 0)
        plmr::user::setAccessibleName(hwnd, name);
    else if (id == IDOK)
        plmr::user::setAccessibleName(hwnd, "OK");
    else if (id == IDCANCEL)
        plmr::user::setAccessibleName(hwnd, "Cancel");
    else if (id == 998)
        plmr::user::setAccessibleName(hwnd, "Help");
}

void create(HWND hwnd) {
    nameForTools(hwnd);
    const HBITMAP bitmap = loadFace(hwnd);
    SetWindowWord(hwnd, faceWord, bitmap);
    SetWindowWord(hwnd, flagsWord, 0);
    int width = 0, height = 0;
    if (bitmap && bitmapOnly(hwnd) && bitmapSize(bitmap, &width, &height))
        SetWindowPos(hwnd, 0, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT BorBtnProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const bool inert = bitmapOnly(hwnd);
    switch (msg) {
    case WM_CREATE:
        create(hwnd);
        return 0;
    case WM_DESTROY:
        if (const HBITMAP bitmap = face(hwnd))
            DeleteObject(bitmap);
        SetWindowWord(hwnd, faceWord, 0);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC hdc = BeginPaint(hwnd, &ps);
        paintButton(hwnd, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        if (inert)
            return DLGC_STATIC;
        return DLGC_BUTTON | (isDefault(hwnd) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (inert || !IsWindowEnabled(hwnd))
            return 0;
        SetFocus(hwnd);
        setFlag(hwnd, MouseDown, true);
        setFlag(hwnd, Pressed, true);
        return 0;
    case WM_MOUSEMOVE:
        if (has(hwnd, MouseDown))
            setFlag(hwnd, Pressed, inside(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP:
        if (has(hwnd, MouseDown)) {
            setFlag(hwnd, MouseDown, false);
            const bool released = has(hwnd, Pressed) && inside(hwnd, lParam);
            setFlag(hwnd, Pressed, has(hwnd, SpaceDown));
            if (released)
                click(hwnd);
        }
        return 0;
    case WM_KEYDOWN:
        if (inert)
            return 0;
        if (wParam == VK_SPACE && !has(hwnd, SpaceDown) && !has(hwnd, MouseDown)) {
            setFlag(hwnd, SpaceDown, true);
            setFlag(hwnd, Pressed, true);
        } else if (wParam == VK_RETURN) {
            click(hwnd);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && has(hwnd, SpaceDown)) {
            setFlag(hwnd, SpaceDown, false);
            setFlag(hwnd, Pressed, false);
            click(hwnd);
        }
        return 0;
    case WM_SETFOCUS:
        setFlag(hwnd, Focused, true);
        return 0;
    case WM_KILLFOCUS:
        // Losing the focus while the space bar is down lets the button go unclicked.
        setFlag(hwnd, SpaceDown, false);
        setFlag(hwnd, Focused, false);
        setFlag(hwnd, Pressed, has(hwnd, MouseDown));
        return 0;
    case WM_ENABLE:
        if (!wParam) {
            setFlag(hwnd, MouseDown, false);
            setFlag(hwnd, SpaceDown, false);
            setFlag(hwnd, Pressed, false);
        }
        repaint(hwnd);
        return 0;
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProc(hwnd, msg, wParam, lParam);
        repaint(hwnd);
        return result;
    }
    case BM_GETSTATE:
        return (has(hwnd, Pressed) ? 0x0004 : 0) | (has(hwnd, Focused) ? 0x0008 : 0);
    case BM_SETSTATE:
        setFlag(hwnd, Pressed, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        const DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
        SetWindowLong(hwnd, GWL_STYLE, LONG((style & ~DWORD(0x0F)) | (wParam & 0x0F)));
        if (lParam)
            repaint(hwnd);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

bool registerButtonClass(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = BorBtnProc;
    wc.cbWndExtra = extraBytes;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = buttonClass;
    return RegisterClass(&wc) != 0;
}

} // namespace plmr::bwcc
