#include "owl/scroller.h"

#include "owl/window.h"

#include <algorithm>

TScroller::TScroller(TWindow* TheWindow, int TheXUnit, int TheYUnit, long TheXRange, long TheYRange)
    : Window(TheWindow), XRange(std::max(0L, TheXRange)), YRange(std::max(0L, TheYRange)),
      XUnit(std::max(1, TheXUnit)), YUnit(std::max(1, TheYUnit)) {}

void TScroller::SetUnits(int TheXUnit, int TheYUnit) {
    XUnit = std::max(1, TheXUnit);
    YUnit = std::max(1, TheYUnit);
    SetPageSize();
}

void TScroller::SetRange(long TheXRange, long TheYRange) {
    XRange = std::max(0L, TheXRange);
    YRange = std::max(0L, TheYRange);
    SetSBarRange();
    ScrollTo(XPos, YPos);
}

void TScroller::SetPageSize() {
    if (!Window || !Window->HWindow)
        return;
    RECT client{};
    GetClientRect(Window->HWindow, &client);
    XPage = std::max(1, (client.right - client.left) / XUnit);
    YPage = std::max(1, (client.bottom - client.top) / YUnit);
}

void TScroller::SetSBarRange() {
    if (!Window || !Window->HWindow)
        return;
    DWORD style = Window->Attr.Style;
    if (style & WS_HSCROLL) {
        SetScrollRange(Window->HWindow, SB_HORZ, 0, int(XRange), FALSE);
        SetScrollPos(Window->HWindow, SB_HORZ, int(XPos), TRUE);
    }
    if (style & WS_VSCROLL) {
        SetScrollRange(Window->HWindow, SB_VERT, 0, int(YRange), FALSE);
        SetScrollPos(Window->HWindow, SB_VERT, int(YPos), TRUE);
    }
}

void TScroller::ScrollTo(long X, long Y) {
    long newX = std::clamp(X, 0L, XRange);
    long newY = std::clamp(Y, 0L, YRange);
    long dx = newX - XPos;
    long dy = newY - YPos;
    if (dx == 0 && dy == 0)
        return;
    XPos = newX;
    YPos = newY;
    if (!Window || !Window->HWindow)
        return;
    // Contents move the opposite way to the view, by whole units.
    ScrollWindow(Window->HWindow, int(-dx * XUnit), int(-dy * YUnit), nullptr, nullptr);
    SetSBarRange();
}

long TScroller::scrollStep(WORD request, int thumbPos, long pos, int line, int page,
                           long range) const {
    switch (request) {
    case SB_LINEUP:
        return pos - line;
    case SB_LINEDOWN:
        return pos + line;
    case SB_PAGEUP:
        return pos - page;
    case SB_PAGEDOWN:
        return pos + page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return thumbPos;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return range;
    default:
        return pos;
    }
}

void TScroller::VScroll(WORD ScrollRequest, int ThumbPos) {
    ScrollTo(XPos, scrollStep(ScrollRequest, ThumbPos, YPos, YLine, YPage, YRange));
}

void TScroller::HScroll(WORD ScrollRequest, int ThumbPos) {
    ScrollTo(scrollStep(ScrollRequest, ThumbPos, XPos, XLine, XPage, XRange), YPos);
}
