#include "bar_host.h"

#include <toolbar.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class ToolbarTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        host = new TBarHost;
        toolbar = new TToolbar(host);
        ASSERT_NE(show(host), nullptr);
        toolbar->MoveBar(barWidth);
    }

    void setInput(const std::string& text) {
        SetWindowText(toolbar->InputField->HWindow, text.c_str());
    }

    static constexpr int barWidth = 600;
    TBarHost* host = nullptr;
    TToolbar* toolbar = nullptr;
};

TEST_F(ToolbarTest, IsAnOrdinaryChildOfItsParentAtTheTopWithTheFixedHeight) {
    EXPECT_FALSE(toolbar->IsFlagSet(WB_MDICHILD));
    EXPECT_EQ(GetParent(toolbar->HWindow), host->HWindow);
    EXPECT_EQ(placementIn(toolbar->HWindow, host->HWindow), (Placement{0, 0, barWidth, 38}));
    char className[32];
    GetClassName(toolbar->HWindow, className, sizeof(className));
    EXPECT_STREQ(className, "ToolBar");
    EXPECT_TRUE(GetWindowLong(toolbar->HWindow, GWL_STYLE) & WS_BORDER);
}

TEST_F(ToolbarTest, ControlsStartWithTheirTextsAtTheirPixels) {
    struct Row {
        const char* what;
        TWindowsObject* control;
        int id;
        const char* text;
        Placement at;
    } rows[] = {
        {"prompt", toolbar->Prompt, 101, "Input Number for Conversion", {25, 10, 225, 18}},
        {"input field", toolbar->InputField, 201, "1.0", {250, 6, 100, 25}},
        {"units label", toolbar->Units, 102, "Units", {355, 10, 149, 18}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(row.control->HWindow, 0);
        EXPECT_EQ(GetDlgCtrlID(row.control->HWindow), row.id);
        EXPECT_EQ(windowText(row.control->HWindow), row.text);
        EXPECT_EQ(placementIn(row.control->HWindow, toolbar->HWindow), row.at);
    }
}

TEST_F(ToolbarTest, ControlsKeepTheirPlaceWhenTheBarIsNarrow) {
    toolbar->MoveBar(300);
    EXPECT_EQ(placementIn(toolbar->Units->HWindow, toolbar->HWindow),
              (Placement{355, 10, 149, 18}));
    EXPECT_EQ(placementIn(toolbar->HWindow, host->HWindow), (Placement{0, 0, 300, 38}));
}

TEST_F(ToolbarTest, ValueReadsTheLeadingDecimalNumberOfTheField) {
    struct Row {
        const char* what;
        std::string text;
        float value;
    } rows[] = {
        {"empty field", "", 0.0f},
        {"letters", "abc", 0.0f},
        {"blank, exponent and trailing unit", " 2.5e3kg", 2500.0f},
        {"a comma ends the number", "1,5", 1.0f},
        {"no digit before the point", "-.5", -0.5f},
        {"hexadecimal is not read", "0x10", 0.0f},
        {"infinity is not read", "inf", 0.0f},
        {"NaN is not read", "nan", 0.0f},
        {"an incomplete exponent is left over", "7e+", 7.0f},
        {"only the first 29 characters are read", std::string(31, '1'),
         static_cast<float>(std::stod(std::string(29, '1')))},
        {"beyond single precision", "1e39", HUGE_VALF},
        {"beyond single precision, negative", "-1e39", -HUGE_VALF},
        {"the largest single rounds down", "3.4028235e38", 3.4028235e38f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        setInput(row.text);
        EXPECT_EQ(toolbar->Value(), row.value);
    }
}

TEST_F(ToolbarTest, ValueKeepsTheFieldsTextInItsBuffer) {
    setInput(std::string(40, '9'));
    toolbar->Value();
    EXPECT_EQ(std::string(toolbar->buffer), std::string(29, '9'));
}

TEST_F(ToolbarTest, InputFieldTakesNoMoreThan99Characters) {
    SetFocus(toolbar->InputField->HWindow);
    SendMessage(toolbar->InputField->HWindow, WM_SETTEXT, 0, LPARAM(""));
    plmr::testing::typeText(toolbar->InputField->HWindow, std::string(120, '7').c_str());
    EXPECT_EQ(GetWindowTextLength(toolbar->InputField->HWindow), 99);
}

// The texts the units label was given, in order, and its own procedure to pass them on to.
std::vector<std::string> labelTexts;
WNDPROC labelProcedure = nullptr;

LRESULT recordLabelText(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT)
        labelTexts.emplace_back(reinterpret_cast<const char*>(lParam));
    return CallWindowProc(labelProcedure, hwnd, message, wParam, lParam);
}

TEST_F(ToolbarTest, ProcessButtonBlanksTheLabelThenShowsTheUnit) {
    const HWND label = toolbar->Units->HWindow;
    labelTexts.clear();
    labelProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(label, GWL_WNDPROC, reinterpret_cast<LPARAM>(&recordLabelText)));
    ASSERT_NE(labelProcedure, nullptr);
    toolbar->ProcessButton("kilometre");
    toolbar->ProcessButton("m");
    SetWindowLongPtr(label, GWL_WNDPROC, reinterpret_cast<LPARAM>(labelProcedure));

    const std::string blank(30, ' ');
    const std::vector<std::string> expected{blank, "kilometre", blank, "m"};
    EXPECT_EQ(labelTexts, expected);
    EXPECT_EQ(windowText(label), "m");
}

TEST_F(ToolbarTest, PaintsThreeOutlinesInsideTheBorderWithoutEndPoints) {
    RECT client;
    GetClientRect(toolbar->HWindow, &client);
    ASSERT_EQ(client.bottom, 36);
    plmr::testing::Image image = plmr::testing::grabWindow(toolbar->HWindow);
    ASSERT_EQ(image.width, barWidth);
    // The rendered window includes its one-pixel border; client pixels start at (1, 1).
    auto at = [&](int x, int y) { return image.pixel(x + 1, y + 1); };
    const int right = client.right;
    const int bottom = client.bottom;
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    const int x = 560; // clear of the controls
    const int y = 20;

    struct Row {
        const char* what;
        int x, y;
        COLORREF colour;
    } rows[] = {
        {"left, light grey", 2, y, lightGrey},
        {"left, grey", 3, y, grey},
        {"left, black", 4, y, black},
        {"left, inside", 5, y, background},
        {"left, outside", 1, y, background},
        {"top, light grey", x, 2, lightGrey},
        {"top, grey", x, 3, grey},
        {"top, black", x, 4, black},
        {"bottom, black", x, bottom - 4, black},
        {"bottom, grey", x, bottom - 3, grey},
        {"bottom, light grey", x, bottom - 2, lightGrey},
        {"bottom, outside", x, bottom - 1, background},
        {"right, black", right - 4, y, black},
        {"right, grey", right - 3, y, grey},
        {"right, light grey", right - 2, y, lightGrey},
        {"right, outside", right - 1, y, background},
        {"bottom left corner is a start point", 4, bottom - 4, black},
        {"top right corner is an end point", right - 4, 4, background},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(at(row.x, row.y), row.colour) << "at " << row.x << ", " << row.y;
    }
}

} // namespace
