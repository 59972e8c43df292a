#include "canvas.h"

#include <gtest/gtest.h>

namespace {

TEST(LineTo, NeverDrawsItsEndPoint) {
    const struct {
        POINT from;
        POINT to;
        POINT beforeEnd;
        const char* covers;
    } rows[] = {
        {{2, 5}, {12, 5}, {11, 5}, "rightwards"},
        {{12, 5}, {2, 5}, {3, 5}, "leftwards"},
        {{5, 2}, {5, 12}, {5, 11}, "downwards"},
        {{5, 12}, {5, 2}, {5, 3}, "upwards"},
        {{2, 2}, {12, 12}, {11, 11}, "diagonal down-right"},
        {{12, 2}, {2, 12}, {3, 11}, "diagonal down-left"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.covers);
        Canvas c(16, 16);
        MoveTo(c.dc, row.from.x, row.from.y);
        EXPECT_TRUE(LineTo(c.dc, row.to.x, row.to.y));
        EXPECT_EQ(c.at(row.from.x, row.from.y), Black) << "the start point is drawn";
        EXPECT_EQ(c.at(row.beforeEnd.x, row.beforeEnd.y), Black);
        EXPECT_EQ(c.at(row.to.x, row.to.y), White) << "the end point is not";
        int black = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                black += c.at(x, y) == Black;
        EXPECT_EQ(black, 10) << "exactly the line's pixels, aliased";
    }
}

TEST(LineTo, ContinuesFromTheEndPoint) {
    Canvas c(10, 10);
    MoveTo(c.dc, 1, 1);
    LineTo(c.dc, 5, 1);
    LineTo(c.dc, 5, 5);
    EXPECT_EQ(c.at(5, 1), Black) << "the corner is drawn by the second line";
    EXPECT_EQ(c.at(5, 4), Black);
    EXPECT_EQ(c.at(5, 5), White);
    EXPECT_EQ(MoveTo(c.dc, 0, 0), DWORD(MAKELONG(5, 5))) << "MoveTo gives the old position";
}

TEST(LineTo, PenColourAndNullPen) {
    Canvas c(10, 10);
    const HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    const HGDIOBJ old = SelectObject(c.dc, red);
    MoveTo(c.dc, 0, 2);
    LineTo(c.dc, 9, 2);
    EXPECT_EQ(c.at(4, 2), RGB(255, 0, 0));
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    MoveTo(c.dc, 0, 6);
    LineTo(c.dc, 9, 6);
    EXPECT_EQ(c.at(4, 6), White);
    SelectObject(c.dc, old);
    EXPECT_TRUE(DeleteObject(red));
}

TEST(LineTo, BadDCFails) {
    EXPECT_FALSE(LineTo(0, 1, 1));
    EXPECT_EQ(MoveTo(0, 1, 1), 0u);
    const HDC stale = CreateCompatibleDC(0);
    DeleteDC(stale);
    EXPECT_FALSE(LineTo(stale, 1, 1));
}

TEST(Rectangle, FrameWithThePenFillWithTheBrush) {
    Canvas c(20, 20);
    SelectObject(c.dc, GetStockObject(GRAY_BRUSH));
    EXPECT_TRUE(Rectangle(c.dc, 2, 3, 10, 12));
    const struct {
        int x, y;
        COLORREF expected;
        const char* covers;
    } rows[] = {
        {2, 3, Black, "top left corner"},
        {9, 11, Black, "bottom right corner is right - 1, bottom - 1"},
        {10, 11, White, "right edge excluded"},
        {9, 12, White, "bottom edge excluded"},
        {3, 4, RGB(128, 128, 128), "inside filled"},
        {8, 10, RGB(128, 128, 128), "inside up to the frame"},
        {1, 3, White, "left of it"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.covers);
        EXPECT_EQ(c.at(row.x, row.y), row.expected);
    }
}

TEST(Rectangle, NullPenAndNullBrush) {
    Canvas c(20, 20);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    Rectangle(c.dc, 2, 2, 8, 8);
    EXPECT_EQ(c.at(2, 2), Black);
    EXPECT_EQ(c.at(6, 6), Black);
    EXPECT_EQ(c.at(7, 7), White) << "without a pen the figure is one pixel smaller";

    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    Rectangle(c.dc, 10, 10, 18, 18);
    EXPECT_EQ(c.at(10, 10), Black);
    EXPECT_EQ(c.at(14, 14), White) << "a null brush leaves the inside";
}

TEST(FillRect, ExcludesRightAndBottomAndTakesSystemColours) {
    Canvas c(12, 12);
    const RECT r{2, 2, 6, 5};
    EXPECT_NE(FillRect(c.dc, &r, GetStockObject(BLACK_BRUSH)), 0);
    EXPECT_EQ(c.at(2, 2), Black);
    EXPECT_EQ(c.at(5, 4), Black);
    EXPECT_EQ(c.at(6, 4), White);
    EXPECT_EQ(c.at(5, 5), White);

    const RECT all{0, 0, 12, 12};
    EXPECT_NE(FillRect(c.dc, &all, HBRUSH(COLOR_BTNSHADOW + 1)), 0);
    EXPECT_EQ(c.at(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(FillRect(c.dc, &all, GetStockObject(NULL_BRUSH)), 0);
    EXPECT_EQ(FillRect(0, &all, GetStockObject(BLACK_BRUSH)), 0);
}

TEST(StockObjects, OneHandleEachWithTheOriginalColours) {
    const struct {
        int index;
        COLORREF colour;
    } brushes[] = {
        {WHITE_BRUSH, RGB(255, 255, 255)}, {LTGRAY_BRUSH, RGB(192, 192, 192)},
        {GRAY_BRUSH, RGB(128, 128, 128)},  {DKGRAY_BRUSH, RGB(64, 64, 64)},
        {BLACK_BRUSH, RGB(0, 0, 0)},
    };
    Canvas c(4, 4);
    for (const auto& b : brushes) {
        SCOPED_TRACE(b.index);
        EXPECT_EQ(GetStockObject(b.index), GetStockObject(b.index));
        const RECT r{0, 0, 4, 4};
        FillRect(c.dc, &r, GetStockObject(b.index));
        EXPECT_EQ(c.at(1, 1), b.colour);
    }
    SelectObject(c.dc, GetStockObject(WHITE_PEN));
    MoveTo(c.dc, 0, 0);
    LineTo(c.dc, 3, 0);
    EXPECT_EQ(c.at(0, 0), White);
    for (int bad : {-1, 9, 15, 17, 100}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(GetStockObject(bad), 0);
    }
}

TEST(SelectObject, ReturnsThePreviousObjectOfItsKind) {
    Canvas c(4, 4);
    const HPEN a = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    const HPEN b = CreatePen(PS_DASH, 1, RGB(4, 5, 6));
    const HBRUSH brush = CreateSolidBrush(RGB(7, 8, 9));
    EXPECT_EQ(SelectObject(c.dc, a), GetStockObject(BLACK_PEN)) << "a new DC has the black pen";
    EXPECT_EQ(SelectObject(c.dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(c.dc, b), a) << "a brush in between does not count";
    EXPECT_EQ(SelectObject(c.dc, GetStockObject(SYSTEM_FONT)), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(0, a), 0);
    EXPECT_EQ(SelectObject(c.dc, 0), 0);
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
    for (HGDIOBJ o : {HGDIOBJ(a), HGDIOBJ(b), HGDIOBJ(brush)})
        EXPECT_TRUE(DeleteObject(o));
}

TEST(DeleteObject, RefusesSelectedObjectsAndKeepsStockOnes) {
    Canvas c(4, 4);
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    SelectObject(c.dc, pen);
    EXPECT_FALSE(DeleteObject(pen)) << "still selected";
    SelectObject(c.dc, GetStockObject(BLACK_PEN));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(pen)) << "stale";
    EXPECT_EQ(SelectObject(c.dc, pen), 0);
    EXPECT_FALSE(DeleteObject(0));

    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
    const RECT r{0, 0, 4, 4};
    EXPECT_NE(FillRect(c.dc, &r, GetStockObject(BLACK_BRUSH)), 0) << "a stock object stays";
    EXPECT_EQ(c.at(0, 0), Black);
}

TEST(MemoryDC, BitmapSitsInOneDCAtATime) {
    const HDC first = CreateCompatibleDC(0);
    const HDC second = CreateCompatibleDC(first);
    const HBITMAP bitmap = CreateCompatibleBitmap(first, 8, 8);
    const HGDIOBJ original = SelectObject(first, bitmap);
    EXPECT_NE(original, 0) << "a memory DC starts with a bitmap of its own";
    EXPECT_EQ(SelectObject(second, bitmap), 0);
    EXPECT_EQ(GetDeviceCaps(first, HORZRES), 8);
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(SelectObject(first, original), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(first));
    EXPECT_TRUE(DeleteDC(second));
    EXPECT_FALSE(DeleteDC(second));
    EXPECT_EQ(CreateCompatibleDC(second), 0) << "a stale DC has no compatible one";
}

TEST(GetObject, TellsABitmapsSizeAndNothingOfOtherObjects) {
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, 7, 3);
    EXPECT_EQ(GetObject(bitmap, 0, nullptr), int(sizeof(BITMAP))) << "the size it needs";
    BITMAP bm{};
    EXPECT_EQ(GetObject(bitmap, sizeof bm - 1, &bm), 0) << "a buffer too small";
    ASSERT_EQ(GetObject(bitmap, sizeof bm, &bm), int(sizeof(BITMAP)));
    EXPECT_EQ(bm.bmWidth, 7);
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmWidthBytes, 28);
    EXPECT_EQ(bm.bmPlanes, 1);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(bm.bmBits, nullptr);

    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    EXPECT_EQ(GetObject(pen, sizeof bm, &bm), 0) << "bitmaps only";
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(GetObject(bitmap, sizeof bm, &bm), 0) << "a stale handle";
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(DisplayDC, MadeByCreateDCAndFreedByDeleteDC) {
    const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(screen, 0);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    TEXTMETRIC tm;
    EXPECT_TRUE(GetTextMetrics(screen, &tm));
    EXPECT_TRUE(DeleteDC(screen));
    EXPECT_FALSE(GetTextMetrics(screen, &tm));
}

TEST(Escape, NotADeviceOfAPrinter) {
    Canvas c(4, 4);
    POINT page{-1, -1};
    EXPECT_EQ(Escape(c.dc, GETPHYSPAGESIZE, 0, nullptr, &page), 0);
    EXPECT_EQ(page.x, -1);
    EXPECT_LT(Escape(0, STARTDOC, 3, "doc", nullptr), 0);
    EXPECT_EQ(CreateDC("NOSUCHDRIVER", "x", "y", nullptr), 0);
}

} // namespace
