// From a click on a unit to the closed result dialog: what the frame shows, what the dialog
// lists, and which dimension the click converts in.
#include "frame_fixture.h"

#include <plmr_testing/help.h>
#include <plmr_testing/kernel.h>
#include <plmrbwnd.h>
#include <plmrcalc.h>
#include <plmrfrme.h>
#include <statbar.h>
#include <toolbar.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int LENGTH_DIMENSION = 0;
constexpr int THERMAL_CONDUCTIVITY = 15;
constexpr int HEAT_CAPACITY = 16;

// What the result dialog showed, and the frame's labels at the moment it opened.
struct Opened {
    std::string statusBar;
    std::string unitsLabel;
    std::string caption;
    std::string title;
    std::vector<std::string> lines;
};

// The frame as the frame's tests have it, with the custom controls loaded first.
class RoadTest : public FrameTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(frameTablesMade);
        ASSERT_EQ(Pwv->Dimension(THERMAL_CONDUCTIVITY).NumberOfConversions(), 12)
            << "plmr.dat is not the shipped one (the test runs in the data folder)";
        plmr::testing::setModuleDirectory(PELMORA_STAGE_MODULES);
        bwcc = LoadLibrary("bwcc.dll");
        ASSERT_GT(unsigned(bwcc), 32u);
        showFrame();
    }
    void TearDown() override {
        FrameTest::TearDown();
        if (unsigned(bwcc) > 32)
            FreeLibrary(bwcc);
        plmr::testing::setModuleDirectory("");
    }

    TPlmrBwnd* open(int d) { return dynamic_cast<TPlmrBwnd*>(frame->CreateChild(d)); }
    void type(const char* text) { SetWindowText(frame->ptoolbar->InputField->HWindow, text); }

    // Clicks the unit's button; the result dialog that opens is read, then inside runs, then
    // OK ends it. Returns whether a dialog opened.
    bool clickUnit(TPlmrBwnd* window, int unit, Opened& opened,
                   const std::function<void(HWND)>& inside = {}) {
        bool seen = false;
        plmr::testing::runOnNextModal([&](HWND dlg) {
            seen = true;
            opened.statusBar = frame->pstatbar->text;
            opened.unitsLabel = windowText(frame->ptoolbar->Units->HWindow);
            opened.caption = windowText(dlg);
            opened.title = windowText(GetDlgItem(dlg, ID_TITLE));
            opened.lines.clear();
            const HWND list = GetDlgItem(dlg, ID_LISTBOX);
            const int n = int(SendMessage(list, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                std::vector<char> line(std::size_t(SendMessage(list, LB_GETTEXTLEN, i, 0)) + 1);
                SendMessage(list, LB_GETTEXT, i, LPARAM(line.data()));
                opened.lines.emplace_back(line.data());
            }
            if (inside)
                inside(dlg);
            plmr::testing::click(GetDlgItem(dlg, IDOK));
        });
        plmr::testing::click(window->RTButton[unit]->HWindow);
        return seen;
    }

    // Sets a callback for a modal dialog or box that should not open, which records it and
    // ends it; forgetUnexpectedModal withdraws it again.
    void expectNoModal(bool& opened) {
        plmr::testing::runOnNextModal([&opened](HWND dlg) {
            opened = true;
            if (dlg)
                EndDialog(dlg, IDCANCEL);
            else
                plmr::testing::endMessageBox(IDOK);
        });
    }
    static void forgetUnexpectedModal() { plmr::testing::runOnNextModal({}); }

    std::vector<float> values(int d) const {
        const DimensionClass& dimension = Pwv->Dimension(d);
        return {dimension.value, dimension.value + dimension.NumberOfConversions()};
    }

    static std::string unitName(int d, int u) { return Pwv->Dimension(d).member[u].units; }
    // The two sides of a result line, "value unit = value unit".
    static std::pair<std::string, std::string> sides(const std::string& line) {
        const auto equals = line.find(" = ");
        if (equals == std::string::npos)
            return {};
        return {line.substr(0, equals), line.substr(equals + 3)};
    }

    HINSTANCE bwcc = 0;
};

TEST_F(RoadTest, AClickShowsEveryUnitOfTheDimensionAfterTheLabelsChanged) {
    TPlmrBwnd* window = open(THERMAL_CONDUCTIVITY);
    ASSERT_NE(window, nullptr);
    type("2.5");
    const std::string chosen = unitName(THERMAL_CONDUCTIVITY, 3);
    ASSERT_NE(frame->pstatbar->text, chosen);

    Opened opened;
    bool frameEnabledWhileOpen = true;
    ASSERT_TRUE(clickUnit(window, 3, opened, [&](HWND) {
        frameEnabledWhileOpen = IsWindowEnabled(frame->HWindow) != FALSE;
    }));
    EXPECT_FALSE(frameEnabledWhileOpen) << "the input field cannot change while the dialog is open";
    EXPECT_EQ(opened.statusBar, chosen) << "the status bar changes before the dialog opens";
    EXPECT_EQ(opened.unitsLabel, chosen) << "the units label changes before the dialog opens";
    EXPECT_EQ(opened.caption, "View - Print - Copy");
    EXPECT_EQ(opened.title, "Unit Conversion Information");
    ASSERT_EQ(opened.lines.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(opened.lines[i]);
        const auto [given, result] = sides(opened.lines[i]);
        EXPECT_EQ(given, " 2.50000 " + chosen);
        const std::string unit = unitName(THERMAL_CONDUCTIVITY, i);
        ASSERT_GE(result.size(), unit.size());
        EXPECT_EQ(result.substr(result.size() - unit.size()), unit) << "not in file order";
    }
    EXPECT_EQ(sides(opened.lines[3]).second, " 2.50000 " + chosen)
        << "the chosen unit shows the value on both sides";

    EXPECT_EQ(std::string(frame->pstatbar->text), chosen) << "the labels keep the name";
    EXPECT_EQ(windowText(frame->ptoolbar->Units->HWindow), chosen);
    EXPECT_EQ(window->RTButton[3]->GetCheck(), BF_CHECKED);
    EXPECT_TRUE(IsWindowEnabled(frame->HWindow));
}

TEST_F(RoadTest, TheCheckedButtonRunsAgainWithTheFieldsCurrentText) {
    TPlmrBwnd* window = open(HEAT_CAPACITY);
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* text;
        float value;
    };
    const Case cases[] = {{"2.5", 2.5f}, {"7", 7.0f}, {"no number", 0.0f}, {"-40", -40.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        type(c.text);
        Opened opened;
        ASSERT_TRUE(clickUnit(window, 5, opened));
        ASSERT_EQ(opened.lines.size(), 12u);
        const auto [given, result] = sides(opened.lines[5]);
        EXPECT_EQ(given, result);
        EXPECT_FLOAT_EQ(std::stof(given), c.value);
    }
}

TEST_F(RoadTest, LabelsAndValuesStayUntilTheNextClick) {
    TPlmrBwnd* window = open(HEAT_CAPACITY);
    ASSERT_NE(window, nullptr);
    type("3");
    Opened opened;
    ASSERT_TRUE(clickUnit(window, 2, opened));
    const std::string chosen = unitName(HEAT_CAPACITY, 2);
    const std::vector<float> converted = values(HEAT_CAPACITY);
    ASSERT_EQ(converted.size(), 12u);
    EXPECT_FLOAT_EQ(converted[2], 3.0f);

    type("8");
    EXPECT_EQ(values(HEAT_CAPACITY), converted) << "a new number waits for the next click";
    EXPECT_EQ(std::string(frame->pstatbar->text), chosen);

    plmr::testing::closeBox(window->HWindow);
    EXPECT_TRUE(unitWindows().empty());
    EXPECT_EQ(std::string(frame->pstatbar->text), chosen);
    EXPECT_EQ(windowText(frame->ptoolbar->Units->HWindow), chosen);
}

TEST_F(RoadTest, TypingInTheInputFieldStartsNothing) {
    ASSERT_NE(open(LENGTH_DIMENSION), nullptr);
    const HWND field = frame->ptoolbar->InputField->HWindow;
    const std::string unitsLabel = windowText(frame->ptoolbar->Units->HWindow);
    const std::vector<float> before = values(LENGTH_DIMENSION);
    bool opened = false;
    expectNoModal(opened);
    SetFocus(field);
    // The field's control id is the unit command's number too; its notifications go to the
    // toolbar, not to the frame.
    plmr::testing::typeText(field, "42");
    plmr::testing::pressKey(field, VK_RETURN);
    forgetUnexpectedModal();

    EXPECT_NE(windowText(field).find("42"), std::string::npos) << "the typing reached the field";
    EXPECT_FALSE(opened);
    EXPECT_EQ(std::string(frame->pstatbar->text), "No Selections Made");
    EXPECT_EQ(windowText(frame->ptoolbar->Units->HWindow), unitsLabel);
    EXPECT_EQ(values(LENGTH_DIMENSION), before);
    EXPECT_TRUE(plmr::testing::recordedMessageBoxes().empty());
}

TEST_F(RoadTest, AResultDialogThatCannotOpenIsReportedAfterTheLabelsAndValuesChanged) {
    // Without the custom controls the dialog's class "BorDlg" does not exist.
    FreeLibrary(bwcc);
    bwcc = 0;
    TPlmrBwnd* window = open(HEAT_CAPACITY);
    ASSERT_NE(window, nullptr);
    type("4");
    bool opened = false;
    expectNoModal(opened);
    plmr::testing::click(window->RTButton[1]->HWindow);
    forgetUnexpectedModal();

    EXPECT_FALSE(opened);
    const auto& boxes = plmr::testing::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("VIEW"), std::string::npos) << boxes[0].text;
    const std::string chosen = unitName(HEAT_CAPACITY, 1);
    EXPECT_EQ(std::string(frame->pstatbar->text), chosen);
    EXPECT_EQ(windowText(frame->ptoolbar->Units->HWindow), chosen);
    EXPECT_FLOAT_EQ(values(HEAT_CAPACITY)[1], 4.0f);
    EXPECT_TRUE(IsWindowEnabled(frame->HWindow));
    EXPECT_EQ(window->RTButton[1]->GetCheck(), BF_CHECKED);
}

TEST_F(RoadTest, AClickConvertsInTheClickedWindowsDimension) {
    TPlmrBwnd* length = open(LENGTH_DIMENSION);
    TPlmrBwnd* thermal = open(THERMAL_CONDUCTIVITY);
    ASSERT_NE(length, nullptr);
    ASSERT_NE(thermal, nullptr);
    type("1");
    Opened opened;
    ASSERT_TRUE(clickUnit(length, 1, opened));
    ASSERT_EQ(opened.lines.size(), 20u);
    EXPECT_EQ(opened.statusBar, unitName(LENGTH_DIMENSION, 1));
    for (int i = 0; i < 20; ++i) {
        const std::string unit = unitName(LENGTH_DIMENSION, i);
        const std::string& line = opened.lines[i];
        EXPECT_EQ(line.substr(line.size() - unit.size()), unit) << line;
    }
    // 1 kilometre is 1,000 metres.
    EXPECT_FLOAT_EQ(std::stof(sides(opened.lines[0]).second), 1000.0f);

    ASSERT_TRUE(clickUnit(thermal, 0, opened));
    EXPECT_EQ(opened.lines.size(), 12u);
}

TEST_F(RoadTest, CopyFromTheDialogPutsItsLinesOnTheClipboard) {
    TPlmrBwnd* window = open(THERMAL_CONDUCTIVITY);
    ASSERT_NE(window, nullptr);
    type("1");
    Opened opened;
    ASSERT_TRUE(clickUnit(window, 0, opened,
                          [](HWND dlg) { plmr::testing::click(GetDlgItem(dlg, ID_COPY)); }));
    std::string joined;
    for (const std::string& line : opened.lines)
        joined += line + "\n";
    ASSERT_TRUE(OpenClipboard(frame->HWindow));
    const HANDLE block = GetClipboardData(CF_TEXT);
    ASSERT_NE(block, 0);
    const std::string ansi(static_cast<const char*>(GlobalLock(block)));
    GlobalUnlock(block);
    CloseClipboard();
    EXPECT_EQ(ansi, joined);
    const std::string pasted = plmr::testing::systemClipboardText();
    EXPECT_EQ(std::count(pasted.begin(), pasted.end(), '\n'), 12) << "seen by other programs";
    const auto& boxes = plmr::testing::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "12 Fields Sent To Clipboard");
    EXPECT_EQ(boxes[0].caption, "COPY");
}

} // namespace
