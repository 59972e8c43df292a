// A plain top-level window for the bars to live in, as the frame's client area would hold them.
#pragma once

#include "program_fixture.h"

class TBarHost : public TWindow {
public:
    TBarHost() : TWindow(nullptr, "Bar host") {
        Attr.X = 10;
        Attr.Y = 10;
        Attr.W = 700;
        Attr.H = 200;
    }
    LPSTR GetClassName() override { return const_cast<LPSTR>("PelmoraBarHost"); }
};

// Colours of a rendered window.
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF grey = RGB(128, 128, 128);
constexpr COLORREF lightGrey = RGB(192, 192, 192);
constexpr COLORREF white = RGB(255, 255, 255);

inline bool isDark(COLORREF c) {
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96;
}
