#include "frame_fixture.h"

#include <plmr_testing/kernel.h>

#include <string>
#include <strings.h>
#include <vector>

namespace {

// Each item of a menu as one line: its path of popups, then "= id" for a command or "-" for a
// separator, with " [grayed]" or " [checked]" when it is marked.
void describeMenu(HMENU menu, const std::string& path, std::vector<std::string>& lines) {
    const int count = GetMenuItemCount(menu);
    for (int pos = 0; pos < count; ++pos) {
        const HMENU popup = GetSubMenu(menu, pos);
        UINT state = GetMenuState(menu, pos, MF_BYPOSITION);
        // A popup's state carries its item count in the high byte.
        if (popup)
            state &= 0xFF;
        std::string marks;
        if (state & (MF_GRAYED | MF_DISABLED))
            marks += " [grayed]";
        if (state & MF_CHECKED)
            marks += " [checked]";
        if (state & MF_SEPARATOR) {
            lines.push_back(path + "-");
            continue;
        }
        char text[64] = "";
        GetMenuString(menu, pos, text, sizeof(text), MF_BYPOSITION);
        if (popup) {
            lines.push_back(path + text + marks);
            describeMenu(popup, path + text + " > ", lines);
        } else {
            lines.push_back(path + text + " = " + std::to_string(GetMenuItemID(menu, pos)) + marks);
        }
    }
}

TEST_F(FrameTest, MenuBarIsTheProgramsMenuItemByItem) {
    const std::vector<std::string> expected{
        "&Convert",
        "&Convert > &Length",
        "&Convert > &Length > &Length = 106",
        "&Convert > &Length > &Area = 107",
        "&Convert > &Length > &Volume = 108",
        "&Convert > &Time",
        "&Convert > &Time > &Time = 109",
        "&Convert > &Time > &Frequency = 110",
        "&Convert > &Time > -",
        "&Convert > &Time > &Velocity = 111",
        "&Convert > &Time > V&olume Flow = 112",
        "&Convert > &Time > &Acceleration = 113",
        "&Convert > &Mass",
        "&Convert > &Mass > &Mass = 114",
        "&Convert > &Mass > -",
        "&Convert > &Mass > &Force = 115",
        "&Convert > &Mass > &Pressure = 116",
        "&Convert > &Mass > &Density = 117",
        "&Convert > &Mass > -",
        "&Convert > &Mass > &Energy = 118",
        "&Convert > &Mass > &Power = 119",
        "&Convert > &Temperature",
        "&Convert > &Temperature > &Temperature = 120",
        "&Convert > &Temperature > -",
        "&Convert > &Temperature > &Entropy = 121",
        "&Convert > &Temperature > Thermal &Conductivity = 122",
        "&Convert > &Temperature > &Heat Capacity = 123",
        "&Convert > &Current",
        "&Convert > &Current > &Current = 124",
        "&Convert > &Current > -",
        "&Convert > &Current > &Potential = 125",
        "&Convert > &Current > C&apacitance = 126",
        "&Convert > &Current > &Resistance = 127",
        "C&onstants",
        "C&onstants > &Distance",
        "C&onstants > &Distance > &Distance = 128",
        "C&onstants > &Distance > &Area = 129",
        "C&onstants > &Distance > &Volume = 130",
        "C&onstants > &Time",
        "C&onstants > &Time > &Time = 131",
        "C&onstants > &Time > &Velocity = 132",
        "C&onstants > &Time > &Acceleration = 133",
        "C&onstants > &Mass",
        "C&onstants > &Mass > &Mass = 134",
        "C&onstants > &Mass > &Density = 135",
        "C&onstants > &Mass > &Pressure = 136",
        "&Window",
        "&Window > &Cascade = 24337",
        "&Window > &Tile = 24336",
        "&Window > C&lose All = 24338",
        "&Help",
        "&Help > &About Pelmora = 137",
        "&Help > -",
        "&Help > &Using Pelmora = 138",
        "&Help > &Conversion Tables = 139",
    };
    const HMENU menu = GetMenu(frame->HWindow);
    ASSERT_NE(menu, 0);
    std::vector<std::string> lines;
    describeMenu(menu, "", lines);
    EXPECT_EQ(lines, expected);
}

TEST_F(FrameTest, EachDimensionCommandOpensItsDimension) {
    struct Row {
        UINT command;
        int dimension;
    } rows[] = {
        {CM_LENGTH, 0},
        {CM_AREA, 1},
        {CM_VOLUME, 2},
        {CM_TIME, 3},
        {CM_FREQUENCY, 4},
        {CM_VELOCITY, 5},
        {CM_VOLUMEFLOW, 6},
        {CM_ACCELERATION, 7},
        {CM_MASS, 8},
        {CM_FORCE, 9},
        {CM_PRESSURE, 10},
        {CM_DENSITY, 11},
        {CM_ENERGY, 12},
        {CM_POWER, 13},
        // Temperature comes first in its popup but is the last dimension of the tables.
        {CM_TEMPERATURE, 21},
        {CM_ENTROPY, 14},
        {CM_THERMALCONDUCTIVITY, 15},
        {CM_HEATCAPACITY, 16},
        {CM_CURRENT, 17},
        {CM_POTENTIAL, 18},
        {CM_CAPACITANCE, 19},
        {CM_RESISTANCE, 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("command " + std::to_string(row.command));
        ASSERT_TRUE(choose(row.command));
        const auto windows = unitWindows();
        ASSERT_EQ(windows.size(), 1u);
        TPlmrBwnd* window = windows[0];
        EXPECT_EQ(window->dim_type, row.dimension);
        EXPECT_EQ(frame->d_choice, row.dimension);
        EXPECT_EQ(Pwv->current, row.dimension);
        EXPECT_EQ(windowText(window->HWindow), Pwv->Name(row.dimension));
        EXPECT_EQ(window->number_buttons, Pwv->Dimension(row.dimension).NumberOfConversions());
        EXPECT_GT(window->number_buttons, 0);
        WNDCLASS wc{};
        ASSERT_TRUE(GetClassInfo(g_testInstance, Pwv->Name(row.dimension), &wc));
        EXPECT_EQ(wc.hIcon, LoadIcon(g_testInstance, IconGroup[row.dimension]));
        EXPECT_NE(wc.hIcon, 0);
        window->ShutDownWindow();
    }
}

TEST_F(FrameTest, ADimensionOpenedTwiceHasTwoWindowsBothListed) {
    ASSERT_TRUE(choose(CM_PRESSURE));
    ASSERT_TRUE(choose(CM_PRESSURE));
    const auto windows = unitWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_NE(windows[0]->HWindow, windows[1]->HWindow);
    EXPECT_EQ(windows[0]->dim_type, 10);
    EXPECT_EQ(windows[1]->dim_type, 10);

    const HMENU windowMenu = GetSubMenu(GetMenu(frame->HWindow), 2);
    int listed = 0;
    for (int pos = 0; pos < GetMenuItemCount(windowMenu); ++pos) {
        char text[64] = "";
        GetMenuString(windowMenu, pos, text, sizeof(text), MF_BYPOSITION);
        if (std::string(text).find(Pwv->Name(10)) != std::string::npos)
            ++listed;
    }
    EXPECT_EQ(listed, 2);
}

TEST_F(FrameTest, HelpCommandsOpenTheirTopics) {
    struct Row {
        UINT command;
        DWORD context;
    } rows[] = {
        {CM_DISTANCE, 256},
        {CM_AREA1, 257},
        {CM_VOLUME2, 258},
        {CM_TIME3, 259},
        {CM_VELOCITY4, 260},
        {CM_ACCELERATION5, 261},
        {CM_MASS6, 262},
        {CM_DENSITY7, 263},
        {CM_PRESSURE8, 264},
        {CM_USINGPELMORA, 265},
        // The tables' topic is 272, not the 266 that would follow.
        {CM_CONVERSIONTABLES, 272},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("command " + std::to_string(row.command));
        plmr::testing::clearRecordedWinHelpCalls();
        ASSERT_TRUE(choose(row.command));
        const auto& calls = plmr::testing::recordedWinHelpCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].hwnd, frame->HWindow);
        EXPECT_EQ(calls[0].file, "PLMRHELP.HLP");
        EXPECT_EQ(calls[0].command, HELP_CONTEXT);
        EXPECT_EQ(calls[0].data, row.context);
    }
    EXPECT_TRUE(unitWindows().empty());

    // The help engine outlives the program: the frame's end asks nothing of it.
    plmr::testing::clearRecordedWinHelpCalls();
    app.reset();
    frame = nullptr;
    EXPECT_TRUE(plmr::testing::recordedWinHelpCalls().empty());
}

// The About box's template, control by control, as the dialog shows it.
struct ControlRow {
    const char* className;
    int id;
    const char* text;
    int x, y, w, h; // dialog units
    // A bitmap-style "BorBtn" takes the size of its 64 x 64 bitmap; only its place is the
    // template's.
    bool sizedByBitmap = false;
    // The style's low four bits (the kind of control or shade), when not -1, and bits it
    // must and must not have.
    int kind = -1;
    DWORD required = 0;
    DWORD forbidden = 0;
};

std::string classOf(HWND hwnd) {
    char name[64] = "";
    GetClassName(hwnd, name, sizeof(name));
    return name;
}

// One line per control of a dialog, in creation order: class, id and text.
std::vector<std::string> describeControls(HWND dialog) {
    std::vector<std::string> lines;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        std::string line =
            classOf(c) + " " + std::to_string(WORD(GetDlgCtrlID(c))) + " \"" + windowText(c) + "\"";
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> describeRows(const std::vector<ControlRow>& rows) {
    std::vector<std::string> lines;
    for (const ControlRow& row : rows)
        lines.push_back(std::string(row.className) + " " + std::to_string(WORD(row.id)) + " \"" +
                        row.text + "\"");
    return lines;
}

// Each control sits where its template row puts it, in pixels of the dialog's client area.
void expectPlaces(HWND dialog, const std::vector<ControlRow>& rows) {
    HWND c = GetWindow(dialog, GW_CHILD);
    for (const ControlRow& row : rows) {
        ASSERT_NE(c, 0);
        SCOPED_TRACE(std::string(row.className) + " " + std::to_string(row.id));
        // Place and size convert each on its own, as the template's numbers do.
        RECT r{row.x, row.y, row.w, row.h};
        MapDialogRect(dialog, &r);
        Placement want{r.left, r.top, r.right, r.bottom};
        Placement seen = placementIn(c, dialog);
        if (row.sizedByBitmap) {
            want.w = 64;
            want.h = 64;
        }
        const DWORD style = DWORD(GetWindowLong(c, GWL_STYLE));
        // A list box shrinks to whole rows inside its border and above its horizontal bar.
        if (strcasecmp(classOf(c).c_str(), "ListBox") == 0 && !(style & LBS_NOINTEGRALHEIGHT)) {
            const int border = (style & WS_BORDER ? 2 : 0) +
                               (style & WS_HSCROLL ? GetSystemMetrics(SM_CYHSCROLL) : 0);
            const int rowHeight = int(SendMessage(c, LB_GETITEMHEIGHT, 0, 0));
            ASSERT_GT(rowHeight, 0);
            want.h = border + (want.h - border) / rowHeight * rowHeight;
        }
        EXPECT_EQ(seen, want);
        EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE), DWORD(WS_CHILD | WS_VISIBLE));
        if (row.kind >= 0) {
            EXPECT_EQ(int(style & 0x0F), row.kind);
        }
        EXPECT_EQ(style & row.required, row.required);
        EXPECT_EQ(style & row.forbidden, 0u);
        c = GetWindow(c, GW_HWNDNEXT);
    }
}

void expectSameLines(const std::vector<std::string>& seen, const std::vector<std::string>& want) {
    // Class names compare without regard to case, as the window system looks them up.
    ASSERT_EQ(seen.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_STRCASEEQ(seen[i].c_str(), want[i].c_str());
}

class AboutTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        plmr::testing::setModuleDirectory(PELMORA_STAGE_MODULES);
    }
    void TearDown() override {
        plmr::testing::setModuleDirectory("");
        FrameTest::TearDown();
    }
};

TEST_F(AboutTest, AboutShowsItsTemplateModallyAndOkEndsIt) {
    const HINSTANCE bwcc = LoadLibrary("bwcc.dll");
    ASSERT_GT(unsigned(bwcc), 32u) << "bwcc.dll did not load from " << PELMORA_STAGE_MODULES;

    const std::vector<ControlRow> expected{
        {"BorBtn", 1, "Button", 55, 127, 32, 20, false, BS_PUSHBUTTON, WS_TABSTOP},
        {"BorShade", 101, "", 0, 120, 142, 2, false, 2},
        {"Static", 0xFFFF, "Pelmora contributors", 30, 92, 80, 8, false, SS_CENTER, WS_GROUP},
        {"Static", 0xFFFF, "2026", 31, 102, 80, 8, false, SS_CENTER, WS_GROUP},
        {"BorShade", 102, "", 17, 8, 108, 106, false, 1},
        {"BorBtn", 101, "Button", 53, 24, 12, 12, true, -1, 0x8000},
        {"Static", 0xFFFF, "Unit Conversion", 28, 13, 86, 8, false, SS_CENTER, WS_GROUP},
        {"Static", 0xFFFF, "Version 1.0, August 1993", 24, 64, 88, 8, false, SS_CENTER, WS_GROUP},
    };
    bool opened = false;
    bool frameEnabledWhileOpen = true;
    std::string caption, dialogClass;
    std::vector<std::string> seen;
    DWORD dialogStyle = 0;
    Placement dialogPlace{}, wantedPlace{};
    plmr::testing::runOnNextModal([&](HWND dialog) {
        opened = dialog != 0;
        frameEnabledWhileOpen = IsWindowEnabled(frame->HWindow);
        dialogStyle = DWORD(GetWindowLong(dialog, GWL_STYLE));
        // The template's corner is in dialog units from the top left of the frame's client area.
        RECT corner{18, 18, 0, 0};
        MapDialogRect(dialog, &corner);
        wantedPlace = {corner.left, corner.top, 0, 0};
        POINT client{0, 0};
        ClientToScreen(dialog, &client);
        ScreenToClient(frame->HWindow, &client);
        dialogPlace = {client.x, client.y, 0, 0};
        caption = windowText(dialog);
        dialogClass = classOf(dialog);
        seen = describeControls(dialog);
        expectPlaces(dialog, expected);
        // What the OK button tells its dialog when it is clicked.
        const HWND ok = GetDlgItem(dialog, IDOK);
        SendMessage(dialog, WM_COMMAND, IDOK, MAKELPARAM(ok, BN_CLICKED));
    });
    ASSERT_TRUE(choose(CM_ABOUTPELMORA));
    ASSERT_TRUE(opened);
    EXPECT_EQ(caption, "About Pelmora");
    EXPECT_EQ(dialogClass, "BorDlg");
    const DWORD framed = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    EXPECT_EQ(dialogStyle & framed, framed);
    EXPECT_EQ(dialogPlace, wantedPlace);
    EXPECT_FALSE(frameEnabledWhileOpen);
    EXPECT_TRUE(IsWindowEnabled(frame->HWindow));
    expectSameLines(seen, describeRows(expected));
    EXPECT_TRUE(plmr::testing::recordedMessageBoxes().empty());
    FreeLibrary(bwcc);
}

TEST_F(AboutTest, EscapeAndTheCloseBoxEndTheAboutBoxAsCancel) {
    const HINSTANCE bwcc = LoadLibrary("bwcc.dll");
    ASSERT_GT(unsigned(bwcc), 32u) << "bwcc.dll did not load from " << PELMORA_STAGE_MODULES;
    struct Way {
        const char* name;
        void (*end)(HWND dialog);
    } ways[] = {
        {"Escape", [](HWND dialog) { plmr::testing::pressKey(dialog, VK_ESCAPE); }},
        {"close box", [](HWND dialog) { plmr::testing::closeBox(dialog); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        plmr::testing::runOnNextModal([&](HWND dialog) {
            way.end(dialog);
            // Ends a dialog that the way above left open, so that the test goes on.
            PostMessage(dialog, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(frame->GetModule()->ExecDialog(new TABOUTDlg(frame)), IDCANCEL);
    }
    FreeLibrary(bwcc);
}

TEST_F(AboutTest, ResultDialogTemplatesHoldTheirControls) {
    const HINSTANCE bwcc = LoadLibrary("bwcc.dll");
    ASSERT_GT(unsigned(bwcc), 32u) << "bwcc.dll did not load from " << PELMORA_STAGE_MODULES;
    struct Template {
        const char* name;
        std::vector<ControlRow> controls;
    } templates[] = {
        {"VIEW",
         {
             {"BorBtn", 1, "Button", 9, 135, 32, 20, false, BS_PUSHBUTTON, WS_TABSTOP},
             {"BorBtn", 998, "Button", 51, 135, 32, 20, false, BS_PUSHBUTTON, WS_TABSTOP},
             {"BorBtn", 321, "Button", 114, 132, 32, 20, false, BS_PUSHBUTTON, WS_TABSTOP},
             {"BorBtn", 320, "Button", 159, 132, 32, 20, false, BS_PUSHBUTTON, WS_TABSTOP},
             {"BorBtn", 322, "Button", 204, 132, 32, 20, false, BS_PUSHBUTTON, WS_TABSTOP},
             {"BorShade", 1003, "", 0, 126, 303, 3, false, 2},
             {"Static", 324, "", 68, 6, 159, 9, false, SS_CENTER, WS_GROUP},
             {"BorShade", 1000, "", 96, 126, 1, 48, false, 3},
             {"BorBtn", 325, "Button", 249, 132, 32, 20, false, BS_PUSHBUTTON, WS_TABSTOP},
             // The list comes last in the tab order, after the buttons; it scrolls both ways
             // and keeps its bars, so its rows and columns stay whatever the page.
             {"ListBox", 323, "", 5, 21, 291, 99, false, LBS_NOTIFY,
              WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_DISABLENOSCROLL},
         }},
        {"FVIEW",
         {
             {"BorBtn", 1, "Button", 16, 133, 32, 20, false, BS_PUSHBUTTON, WS_TABSTOP},
             {"BorBtn", 998, "Button", 16, 157, 32, 20, false, BS_PUSHBUTTON, WS_TABSTOP},
             {"BorShade", 1000, "", 65, 125, 1, 56, false, 3},
             {"BorBtn", 323, "Button", 75, 137, 32, 20, false, BS_PUSHBUTTON, WS_TABSTOP},
             {"BorBtn", 324, "Button", 112, 137, 32, 20, false, BS_PUSHBUTTON, WS_TABSTOP},
             {"BorBtn", 321, "Button", 149, 137, 32, 20, false, BS_PUSHBUTTON, WS_TABSTOP},
             {"BorBtn", 320, "Button", 186, 137, 32, 20, false, BS_PUSHBUTTON, WS_TABSTOP},
             {"BorBtn", 322, "Button", 223, 137, 32, 20, false, BS_PUSHBUTTON, WS_TABSTOP},
             {"BorBtn", 325, "Button", 260, 137, 32, 20, false, BS_PUSHBUTTON, WS_TABSTOP},
         }},
    };
    for (const Template& t : templates) {
        SCOPED_TRACE(t.name);
        std::string caption, dialogClass;
        std::vector<std::string> seen;
        plmr::testing::runOnNextModal([&](HWND dialog) {
            caption = windowText(dialog);
            dialogClass = classOf(dialog);
            seen = describeControls(dialog);
            expectPlaces(dialog, t.controls);
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(frame->GetModule()->ExecDialog(new TDialog(frame, t.name)), IDOK);
        EXPECT_EQ(caption, "View - Print - Copy");
        EXPECT_EQ(dialogClass, "BorDlg");
        expectSameLines(seen, describeRows(t.controls));
    }
    FreeLibrary(bwcc);
}

TEST_F(AboutTest, WithoutTheCustomControlsAboutIsReportedAndTheFrameGoesOn) {
    ASSERT_TRUE(choose(CM_ABOUTPELMORA));
    EXPECT_EQ(plmr::testing::recordedMessageBoxes().size(), 1u);
    EXPECT_TRUE(IsWindowEnabled(frame->HWindow));
    ASSERT_TRUE(choose(CM_LENGTH));
    EXPECT_EQ(unitWindows().size(), 1u);
}

} // namespace
