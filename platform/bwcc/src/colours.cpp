#include "colours.h"

namespace plmr::bwcc {

namespace {

// Deletes the brush when it goes out of scope.
class SolidBrush {
public:
    explicit SolidBrush(COLORREF colour) : m_brush(CreateSolidBrush(colour)) {}
    ~SolidBrush() { DeleteObject(m_brush); }
    SolidBrush(const SolidBrush&) = delete;
    SolidBrush& operator=(const SolidBrush&) = delete;
    HBRUSH handle() const { return m_brush; }

private:
    HBRUSH m_brush;
};

} // namespace

void fillSolid(HDC hdc, int left, int top, int right, int bottom, COLORREF colour) {
    if (right <= left || bottom <= top)
        return;
    const SolidBrush brush(colour);
    const RECT r{left, top, right, bottom};
    FillRect(hdc, &r, brush.handle());
}

void drawEdge(HDC hdc, const RECT& rect, Edge edge, int width) {
    const COLORREF upperLeft = edge == Edge::Raised ? highlightColour : shadowColour;
    const COLORREF lowerRight = edge == Edge::Raised ? shadowColour : highlightColour;
    for (int i = 0; i < width; ++i) {
        const int l = rect.left + i, t = rect.top + i, r = rect.right - i, b = rect.bottom - i;
        if (r - l < 2 || b - t < 2)
            return;
        fillSolid(hdc, l, t, r - 1, t + 1, upperLeft);
        fillSolid(hdc, l, t, l + 1, b - 1, upperLeft);
        fillSolid(hdc, l, b - 1, r, b, lowerRight);
        fillSolid(hdc, r - 1, t, r, b, lowerRight);
    }
}

} // namespace plmr::bwcc
