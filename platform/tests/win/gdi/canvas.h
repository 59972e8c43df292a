// A memory DC with a white bitmap selected, for pixel tests.
#pragma once

#include <windows.h>

class Canvas {
public:
    Canvas(int width, int height) {
        dc = CreateCompatibleDC(0);
        m_bitmap = CreateCompatibleBitmap(dc, width, height);
        m_old = SelectObject(dc, m_bitmap);
        const RECT all{0, 0, width, height};
        FillRect(dc, &all, GetStockObject(WHITE_BRUSH));
    }
    ~Canvas() {
        SelectObject(dc, m_old);
        DeleteDC(dc);
        DeleteObject(m_bitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }

    HDC dc = 0;

private:
    HBITMAP m_bitmap = 0;
    HGDIOBJ m_old = 0;
};

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);
