// Scrolls a window's contents in whole units within a range, driven by the
// window's scroll bars.
#pragma once

#include <windows.h>

class TWindow;

class TScroller {
public:
    // Units are in pixels; ranges in units. The window's scroll bars take
    // the ranges when its window exists.
    TScroller(TWindow* TheWindow, int TheXUnit, int TheYUnit, long TheXRange, long TheYRange);
    virtual ~TScroller() = default;

    void SetUnits(int TheXUnit, int TheYUnit);
    void SetRange(long TheXRange, long TheYRange);
    // Takes the page size (in units) from the window's client area.
    virtual void SetPageSize();
    // Gives the window's scroll bars the ranges and positions.
    void SetSBarRange();

    // Scrolls so that unit (X, Y) is at the top left, each clamped to
    // 0..range; the contents move by whole units.
    virtual void ScrollTo(long X, long Y);
    void ScrollBy(long Dx, long Dy) { ScrollTo(XPos + Dx, YPos + Dy); }

    // A scroll bar's request (SB_xxx code and, for the thumb, its position).
    virtual void VScroll(WORD ScrollRequest, int ThumbPos);
    virtual void HScroll(WORD ScrollRequest, int ThumbPos);

    TWindow* Window;
    long XPos = 0;
    long YPos = 0;
    long XRange;
    long YRange;
    int XUnit;
    int YUnit;
    int XLine = 1;
    int YLine = 1;
    int XPage = 1;
    int YPage = 1;

private:
    long scrollStep(WORD request, int thumbPos, long pos, int line, int page, long range) const;
};
typedef TScroller* PTScroller;
