// Scroll bars of a window (WS_VSCROLL, WS_HSCROLL) and ScrollWindow. A scroll
// bar moves only when the window sets its position; the user's actions
// arrive as WM_VSCROLL and WM_HSCROLL.
#include "bridge.h"
#include "window.h"
#include "windows.h"

#include <QScrollBar>

using namespace plmr::user;

namespace {

ScrollBarState* barOf(HWND hwnd, int fnBar) {
    Window* w = window(hwnd);
    if (!w)
        return nullptr;
    ScrollBarState* s = fnBar == SB_VERT ? &w->vscroll : fnBar == SB_HORZ ? &w->hscroll : nullptr;
    return s && s->bar ? s : nullptr;
}

void show(ScrollBarState& s) {
    const QSignalBlocker block(s.bar);
    s.bar->setRange(s.min, s.max);
    s.bar->setValue(s.pos);
}

} // namespace

int SetScrollPos(HWND hwnd, int fnBar, int nPos, BOOL) {
    ScrollBarState* s = barOf(hwnd, fnBar);
    if (!s)
        return 0;
    const int previous = s->pos;
    s->pos = std::clamp(nPos, std::min(s->min, s->max), std::max(s->min, s->max));
    show(*s);
    return previous;
}

int GetScrollPos(HWND hwnd, int fnBar) {
    ScrollBarState* s = barOf(hwnd, fnBar);
    return s ? s->pos : 0;
}

void SetScrollRange(HWND hwnd, int fnBar, int nMinPos, int nMaxPos, BOOL) {
    if (fnBar == SB_BOTH) {
        SetScrollRange(hwnd, SB_HORZ, nMinPos, nMaxPos, FALSE);
        SetScrollRange(hwnd, SB_VERT, nMinPos, nMaxPos, FALSE);
        return;
    }
    ScrollBarState* s = barOf(hwnd, fnBar);
    if (!s)
        return;
    s->min = nMinPos;
    s->max = nMaxPos;
    s->pos = std::clamp(s->pos, std::min(nMinPos, nMaxPos), std::max(nMinPos, nMaxPos));
    // An empty range hides the bar, and the client area grows.
    const bool visible = nMinPos != nMaxPos;
    show(*s);
    if (visible != s->visible) {
        s->visible = visible;
        Window* w = window(hwnd);
        layoutWindow(*w);
        reportClientSize(*w);
    }
}

void GetScrollRange(HWND hwnd, int fnBar, int* lpnMinPos, int* lpnMaxPos) {
    ScrollBarState* s = barOf(hwnd, fnBar);
    if (lpnMinPos)
        *lpnMinPos = s ? s->min : 0;
    if (lpnMaxPos)
        *lpnMaxPos = s ? s->max : 0;
}

void ShowScrollBar(HWND hwnd, int fnBar, BOOL fShow) {
    if (fnBar == SB_BOTH) {
        ShowScrollBar(hwnd, SB_HORZ, fShow);
        ShowScrollBar(hwnd, SB_VERT, fShow);
        return;
    }
    ScrollBarState* s = barOf(hwnd, fnBar);
    if (!s || s->visible == (fShow != FALSE))
        return;
    s->visible = fShow != FALSE;
    Window* w = window(hwnd);
    layoutWindow(*w);
    reportClientSize(*w);
}

void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* lprcScroll, const RECT*) {
    Window* w = window(hwnd);
    if (!w || !w->client)
        return;
    // Children move with the contents only when the whole client area scrolls.
    // A child's WM_MOVE may end it or its siblings: the list is a copy.
    if (!lprcScroll) {
        const std::vector<HWND> children = w->children;
        for (HWND child : children)
            if (Window* c = window(child); c && c->host && !c->mdiFrame) {
                c->host->move(c->host->pos() + QPoint(dx, dy));
                SendMessage(child, WM_MOVE, 0, MAKELPARAM(c->host->x(), c->host->y()));
            }
    }
    if (Window* still = window(hwnd); still && still->client)
        still->client->update();
}
