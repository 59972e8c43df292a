#include "canvas.h"

#include <plmr_testing/gdi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1; // inclusive
    bool empty() const { return right < 0; }
};

Box inkOf(const Canvas& c, int width, int height, COLORREF ink) {
    Box b;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (c.at(x, y) == ink) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

TEST(TextMetrics, SystemFontOfTheScreen) {
    Canvas c(4, 4);
    TEXTMETRIC tm;
    std::memset(&tm, 0x55, sizeof tm);
    ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmHeight + tm.tmExternalLeading, 16) << "the original's line height at 96 dpi";
    EXPECT_GE(tm.tmAveCharWidth, 6);
    EXPECT_LE(tm.tmAveCharWidth, 8);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH) << "the bit says variable pitch";
    EXPECT_EQ(tm.tmDigitizedAspectY, 96);
    EXPECT_FALSE(GetTextMetrics(0, &tm));
    EXPECT_FALSE(GetTextMetrics(c.dc, nullptr));
}

TEST(TextMetrics, FixedFontIsFixedPitch) {
    Canvas c(4, 4);
    SelectObject(c.dc, GetStockObject(ANSI_FIXED_FONT));
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(c.dc, &tm));
    EXPECT_FALSE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);
    EXPECT_EQ(LOWORD(GetTextExtent(c.dc, "iiii", 4)), LOWORD(GetTextExtent(c.dc, "WWWW", 4)));
}

TEST(CreateFont, HeightAsCellOrAsCharacter) {
    Canvas c(4, 4);
    const struct {
        int height;
        int expectedCell;
        const char* covers;
    } rows[] = {
        {20, 20, "a positive height is the cell, leading included"},
        {40, 40, "a larger cell"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.covers);
        const HFONT font =
            CreateFont(row.height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
        ASSERT_NE(font, 0);
        const HGDIOBJ old = SelectObject(c.dc, font);
        TEXTMETRIC tm;
        GetTextMetrics(c.dc, &tm);
        EXPECT_LE(tm.tmHeight, row.expectedCell);
        EXPECT_GE(tm.tmHeight, row.expectedCell - 2);
        SelectObject(c.dc, old);
        DeleteObject(font);
    }
    const HFONT character =
        CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SelectObject(c.dc, character);
    TEXTMETRIC tm;
    GetTextMetrics(c.dc, &tm);
    EXPECT_GT(tm.tmHeight, 20) << "a negative height leaves the leading on top";
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    EXPECT_TRUE(DeleteObject(character));
}

TEST(TextOut, TopLeftReferencePoint) {
    const struct { int x, y; } rows[] = {{0, 0}, {10, 20}, {33, 7}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.x << "," << row.y);
        Canvas c(80, 50);
        TEXTMETRIC tm;
        GetTextMetrics(c.dc, &tm);
        SetBkMode(c.dc, TRANSPARENT);
        ASSERT_TRUE(TextOut(c.dc, row.x, row.y, "HE", 2));
        const Box ink = inkOf(c, 80, 50, Black);
        ASSERT_FALSE(ink.empty());
        EXPECT_GE(ink.left, row.x);
        EXPECT_LE(ink.left, row.x + 2) << "H starts at the cell's left";
        EXPECT_GT(ink.top, row.y) << "capitals sit below the internal leading";
        EXPECT_LE(ink.top, row.y + tm.tmInternalLeading + 2);
        EXPECT_EQ(ink.bottom, row.y + tm.tmAscent - 1) << "on the baseline";
        EXPECT_LE(ink.right, row.x + int(LOWORD(GetTextExtent(c.dc, "HE", 2))));
    }
}

TEST(TextOut, OpaqueBackgroundFillsTheCell) {
    Canvas c(60, 40);
    const COLORREF red = RGB(255, 0, 0);
    EXPECT_EQ(SetBkColor(c.dc, red), White) << "the default background colour";
    EXPECT_EQ(SetBkMode(c.dc, OPAQUE), OPAQUE) << "the default mode";
    TextOut(c.dc, 5, 6, "ab", 2);
    const Box cell = inkOf(c, 60, 40, red);
    TEXTMETRIC tm;
    GetTextMetrics(c.dc, &tm);
    EXPECT_EQ(cell.left, 5);
    EXPECT_EQ(cell.top, 6);
    EXPECT_EQ(cell.bottom, 6 + tm.tmHeight - 1);
    EXPECT_EQ(cell.right, 5 + int(LOWORD(GetTextExtent(c.dc, "ab", 2))) - 1);
    EXPECT_EQ(SetBkMode(c.dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(c.dc, 7), 0) << "an unknown mode is refused";
    EXPECT_EQ(GetBkMode(c.dc), TRANSPARENT);
}

TEST(TextOut, TextColourAndCount) {
    Canvas c(80, 30);
    const COLORREF blue = RGB(0, 0, 255);
    EXPECT_EQ(SetTextColor(c.dc, blue), Black) << "the default text colour";
    SetBkMode(c.dc, TRANSPARENT);
    TextOut(c.dc, 0, 0, "MMMMMMMM", 1);
    const Box ink = inkOf(c, 80, 30, blue);
    ASSERT_FALSE(ink.empty());
    EXPECT_LT(ink.right, int(LOWORD(GetTextExtent(c.dc, "MM", 2)))) << "only count characters";
    EXPECT_TRUE(inkOf(c, 80, 30, Black).empty());
}

TEST(TextOut, EmptyTextDrawsNothing) {
    Canvas c(20, 20);
    EXPECT_TRUE(TextOut(c.dc, 2, 2, "", 0));
    EXPECT_TRUE(TextOut(c.dc, 2, 2, nullptr, 0));
    EXPECT_TRUE(inkOf(c, 20, 20, White).right == 19) << "still white";
    EXPECT_TRUE(inkOf(c, 20, 20, Black).empty());
    EXPECT_FALSE(TextOut(0, 2, 2, "x", 1));
}

TEST(TextOut, WindowsCodePageCharacters) {
    // The euro sign is 0x80 in windows-1252; in Latin-1 it would be a control
    // character that draws nothing.
    Canvas c(40, 30);
    SetBkMode(c.dc, TRANSPARENT);
    TextOut(c.dc, 2, 2, "\x80", 1);
    EXPECT_FALSE(inkOf(c, 40, 30, Black).empty());
    EXPECT_EQ(LOWORD(GetTextExtent(c.dc, "\x80", 1)), LOWORD(GetTextExtent(c.dc, "\x80", 1)));
    EXPECT_NE(LOWORD(GetTextExtent(c.dc, "\x80", 1)), 0);
}

TEST(PaintDC, StartsWithTheOriginalDefaults) {
    const plmr::testing::Pixels p =
        plmr::testing::paintWithPaintDC(40, 40, RGB(0, 128, 0), [](HDC hdc) {
            Rectangle(hdc, 2, 2, 12, 12);
            TextOut(hdc, 20, 20, "_", 1);
            EXPECT_EQ(GetBkColor(hdc), White);
            EXPECT_EQ(GetTextColor(hdc), Black);
            EXPECT_EQ(GetBkMode(hdc), OPAQUE);
        });
    EXPECT_EQ(p.at(2, 2), Black) << "black pen";
    EXPECT_EQ(p.at(11, 11), Black);
    EXPECT_EQ(p.at(12, 12), RGB(0, 128, 0));
    EXPECT_EQ(p.at(6, 6), White) << "white brush";
    EXPECT_EQ(p.at(20, 20), White) << "opaque white background behind text";
}

TEST(PaintDC, HandleIsGoneAfterThePaint) {
    HDC kept = 0;
    plmr::testing::paintWithPaintDC(4, 4, White, [&](HDC hdc) { kept = hdc; });
    EXPECT_NE(kept, 0);
    EXPECT_FALSE(LineTo(kept, 1, 1));
    EXPECT_EQ(SetBkMode(kept, OPAQUE), 0);
}

TEST(SysColor, OriginalDefaultScheme) {
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(-1), RGB(0, 0, 0));
    EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
}

} // namespace
