// "BorShade": dip lines, raised lines and group frames drawn in shades of
// grey. Only the lines are painted; whatever lies under the rest of the
// control (a frame's inside, the line's margin) stays visible.
#include "bwcc.h"
#include "colours.h"
#include <plmr_internal/accessible.h>

namespace plmr::bwcc {

namespace {

void paintShade(HWND hwnd, HDC hdc) {
    RECT r;
    GetClientRect(hwnd, &r);
    const DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE)) & shadeStyleMask;
    const bool raised = style == BSS_HBUMP || style == BSS_VBUMP || style == BSS_RGROUP;
    // A dip is a shadow line with a highlight line after it; a bump the reverse.
    const COLORREF first = raised ? highlightColour : shadowColour;
    const COLORREF second = raised ? shadowColour : highlightColour;
    switch (style) {
    case BSS_HDIP:
    case BSS_HBUMP:
        fillSolid(hdc, r.left, r.top, r.right, r.top + 1, first);
        fillSolid(hdc, r.left, r.top + 1, r.right, r.top + 2, second);
        break;
    case BSS_VDIP:
    case BSS_VBUMP:
        fillSolid(hdc, r.left, r.top, r.left + 1, r.bottom, first);
        fillSolid(hdc, r.left + 1, r.top, r.left + 2, r.bottom, second);
        break;
    case BSS_GROUP:
    case BSS_RGROUP:
        drawEdge(hdc, r, raised ? Edge::Raised : Edge::Recessed, 1);
        break;
    default:
        break;
    }
}

LRESULT BorShadeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        // Lines only: nothing for assistive tools to tell.
        plmr::user::setAccessibleKind(hwnd, plmr::user::AccessibleKind::Decoration);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC hdc = BeginPaint(hwnd, &ps);
        paintShade(hwnd, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

bool registerShadeClass(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = BorShadeProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = shadeClass;
    return RegisterClass(&wc) != 0;
}

} // namespace plmr::bwcc
