#include "output_fixture.h"

#include <dc.h>

#include <functional>
#include <memory>

namespace {

using DeviceContextTest = OutputTest;

// True while hdc is a device context of the system.
bool isLive(HDC hdc) {
    TEXTMETRIC tm;
    return hdc && GetTextMetrics(hdc, &tm);
}

TEST_F(DeviceContextTest, EachWayOfMakingItGivesTheContextBack) {
    const HWND window = makeWindow();
    ASSERT_NE(window, 0);
    const std::string log = path("print.log");
    DeviceContext screen(window);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<DeviceContext>()> make;
        HWND expectedWindow;
    };
    const Case cases[] = {
        {"window", [&] { return std::make_unique<DeviceContext>(window); }, window},
        {"compatible copy", [&] { return std::make_unique<DeviceContext>(screen); }, window},
        {"driver, device and port",
         [&] {
             return std::make_unique<DeviceContext>(window, "RECORD", "Recorder", log.c_str(),
                                                    nullptr);
         },
         window},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dc = c.make();
        const HDC hdc = dc->hdc;
        ASSERT_TRUE(isLive(hdc));
        EXPECT_EQ(dc->Window(), c.expectedWindow);
        EXPECT_NE(hdc, screen.hdc);
        dc.reset();
        EXPECT_FALSE(isLive(hdc)) << "the device context outlived its wrapper";
    }
    EXPECT_TRUE(isLive(screen.hdc)) << "a copy's end takes its source's context with it";
}

TEST_F(DeviceContextTest, CharHeightKeepsTheFontOfItsConstruction) {
    const std::string log = path("print.log");
    std::ofstream(log + ".settings") << "line height=40\n";
    DeviceContext printer(0, "RECORD", "Recorder", log.c_str(), nullptr);
    ASSERT_NE(printer.hdc, 0);
    EXPECT_EQ(printer.CharHeight(), 40);

    const HWND window = makeWindow();
    DeviceContext screen(window);
    TEXTMETRIC before;
    ASSERT_TRUE(GetTextMetrics(screen.hdc, &before));
    EXPECT_EQ(screen.CharHeight(), before.tmHeight + before.tmExternalLeading);
    const HGDIOBJ old = SelectObject(screen.hdc, GetStockObject(ANSI_FIXED_FONT));
    TEXTMETRIC after;
    ASSERT_TRUE(GetTextMetrics(screen.hdc, &after));
    ASSERT_NE(after.tmHeight, before.tmHeight) << "the font did not change";
    EXPECT_EQ(screen.CharHeight(), before.tmHeight + before.tmExternalLeading);
    SelectObject(screen.hdc, old);
}

TEST_F(DeviceContextTest, EscapesAndTextReachTheDevice) {
    const std::string log = path("print.log");
    {
        DeviceContext printer(0, "RECORD", "Recorder", log.c_str(), nullptr);
        EXPECT_GT(printer.Escape(STARTDOC, 3, "doc", nullptr), 0);
        printer.TextOut(7, 9, "line");
        EXPECT_GT(printer.Escape(NEWFRAME, 0, nullptr, nullptr), 0);
        EXPECT_GT(printer.Escape(ENDDOC, 0, nullptr, nullptr), 0);
    }
    EXPECT_EQ(readFile(log), "STARTDOC \"doc\"\nTEXT 7 9 \"line\"\nNEWFRAME\nENDDOC\n");
}

TEST_F(DeviceContextTest, EmptyTextDrawsNothing) {
    DeviceContext screen(0);
    DeviceContext memory(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen.hdc, 24, 24);
    const HGDIOBJ old = SelectObject(memory.hdc, bitmap);
    const RECT all{0, 0, 24, 24};
    FillRect(memory.hdc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    auto inked = [&] {
        int n = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                n += GetPixel(memory.hdc, x, y) != RGB(255, 255, 255);
        return n;
    };
    memory.TextOut(0, 0, "");
    EXPECT_EQ(inked(), 0);
    memory.TextOut(0, 0, "W");
    EXPECT_GT(inked(), 0) << "text is drawn at all";
    SelectObject(memory.hdc, old);
    DeleteObject(bitmap);
}

TEST_F(DeviceContextTest, AMissingDriverLeavesAWrapperWithoutContext) {
    DeviceContext printer(0, "NOSUCH", "Nothing", path("print.log").c_str(), nullptr);
    EXPECT_EQ(printer.hdc, 0);
    EXPECT_EQ(printer.CharHeight(), 0);
    EXPECT_LE(printer.Escape(STARTDOC, 3, "doc", nullptr), 0);
    printer.TextOut(0, 0, "nothing");
    EXPECT_FALSE(std::filesystem::exists(path("print.log")));
}

} // namespace
