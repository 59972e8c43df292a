#include "program_fixture.h"

#include <plmrbwnd.h>
#include <plmrcalc.h>
#include <statbar.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// The unit tables of the tests: no file, every dimension filled by the test that needs it.
const bool tablesMade = (Pwv = new PelmoraClass(""), true);

// What the frame saw when a unit window reported a choice.
struct Choice {
    int dimension;
    int unit;
    bool operator==(const Choice& o) const { return dimension == o.dimension && unit == o.unit; }
};

std::ostream& operator<<(std::ostream& out, const Choice& c) {
    return out << "{dimension " << c.dimension << ", unit " << c.unit << "}";
}

// An MDI frame that records every CM_UNITCHOSEN with the tables' state at that moment.
class TRecordingFrame : public TMDIFrame {
public:
    TRecordingFrame() : TMDIFrame("Units", nullptr) {
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 800;
        Attr.H = 600;
    }
    LPSTR GetClassName() override { return const_cast<LPSTR>("PelmoraRecordingFrame"); }
    void UnitChosen(TMessage&) {
        choices.push_back({Pwv->current, Pwv->Dimension(Pwv->current).current});
    }
    std::vector<Choice> choices;
    DECLARE_RESPONSE_TABLE(TRecordingFrame);
};

RESPONSE_TABLE(TRecordingFrame, TMDIFrame)
ON_COMMAND(CM_UNITCHOSEN, UnitChosen)
END_RESPONSE_TABLE

class UnitWindowTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Pwv->resetTables();
        frame = show(new TRecordingFrame);
        ASSERT_NE(frame, nullptr);
    }

    // Dimension d gets the name and n units called "<name> unit <i>".
    static void fillDimension(int d, const char* name, int n) {
        DimensionClass& dim = Pwv->Dimension(d);
        std::strcpy(dim.name, name);
        dim.number_of_conversions = std::int16_t(n);
        for (int i = 0; i < n; ++i) {
            const std::string unit = std::string(name) + " unit " + std::to_string(i);
            std::strcpy(dim.member[i].units, unit.c_str());
            dim.member[i].factor = float(i + 1);
        }
    }

    TPlmrBwnd* open(int d) { return open(d, Pwv->Name(d)); }
    TPlmrBwnd* open(int d, char* title) {
        auto* window = new TPlmrBwnd(frame, title, d);
        return static_cast<TPlmrBwnd*>(app->MakeWindow(window));
    }

    HICON classIcon(const char* className) {
        WNDCLASS wc{};
        if (!GetClassInfo(g_testInstance, className, &wc))
            return 0;
        return wc.hIcon;
    }

    TRecordingFrame* frame = nullptr;
};

TEST_F(UnitWindowTest, LaysOutOneColumnUpToTenUnitsAndTwoFromEleven) {
    struct Row {
        int units;
        Placement groupBox;
        std::vector<std::pair<int, Placement>> buttons; // index and place
    } rows[] = {
        {0, {16, 2, 276, 26}, {}},
        {10, {16, 2, 276, 306}, {{0, {20, 22, 240, 28}}, {9, {20, 274, 240, 28}}}},
        {11,
         {16, 2, 526, 306},
         {{0, {20, 22, 240, 28}}, {9, {20, 274, 240, 28}}, {10, {265, 22, 240, 28}}}},
        {20,
         {16, 2, 526, 306},
         {{9, {20, 274, 240, 28}}, {10, {265, 22, 240, 28}}, {19, {265, 274, 240, 28}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.units) + " units");
        fillDimension(4, "Shape", row.units);
        TPlmrBwnd* window = open(4);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->number_buttons, row.units);
        ASSERT_NE(window->GroupBox, nullptr);
        EXPECT_EQ(placementIn(window->GroupBox->HWindow, window->HWindow), row.groupBox);
        EXPECT_EQ(windowText(window->GroupBox->HWindow), "Shape");
        for (const auto& [i, place] : row.buttons) {
            SCOPED_TRACE("button " + std::to_string(i));
            HWND button = window->RTButton[i]->HWindow;
            EXPECT_EQ(placementIn(button, window->HWindow), place);
            EXPECT_EQ(GetDlgCtrlID(button), 101 + i);
            EXPECT_EQ(windowText(button), "Shape unit " + std::to_string(i));
            EXPECT_EQ(GetParent(button), window->HWindow);
        }
        window->ShutDownWindow();
    }
}

// Every unit name of the shipped table file, measured in the font its radio button draws it with,
// fits the button's room for text, so none is cut.
TEST_F(UnitWindowTest, EveryShippedUnitNameFitsItsButton) {
    std::string shipped = std::string(PELMORA_SOURCE_DIR) + "/data/plmr.dat";
    ASSERT_EQ(Pwv->Open(shipped.data()), 1);
    ASSERT_GE(Pwv->number_of_dimensions, 22);
    for (int d = 0; d < Pwv->number_of_dimensions; ++d) {
        TPlmrBwnd* window = open(d);
        ASSERT_NE(window, nullptr);
        for (int i = 0; i < window->number_buttons; ++i) {
            const HWND button = window->RTButton[i]->HWindow;
            const std::string name = windowText(button);
            SCOPED_TRACE(name + " (" + Pwv->Name(d) + ")");
            EXPECT_EQ(name, Pwv->Dimension(d).Units(i));
            const RECT room = plmr::testing::buttonTextRoom(button);
            ASSERT_GT(room.right - room.left, 0);
            const HDC dc = GetDC(button);
            const int width = LOWORD(GetTextExtent(dc, name.c_str(), int(name.size())));
            ReleaseDC(button, dc);
            EXPECT_LE(width, room.right - room.left);
        }
        window->ShutDownWindow();
    }
}

TEST_F(UnitWindowTest, OpeningMakesItsDimensionCurrent) {
    fillDimension(2, "Volume", 3);
    fillDimension(7, "Acceleration", 3);
    Pwv->Set(7);
    TPlmrBwnd* window = open(2);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Pwv->current, 2);
    EXPECT_EQ(window->dim_type, 2);
    EXPECT_EQ(windowText(window->HWindow), "Volume");
}

TEST_F(UnitWindowTest, AClickMakesTheWindowsDimensionAndUnitCurrentAndTellsTheFrame) {
    fillDimension(1, "Area", 4);
    fillDimension(8, "Mass", 12);
    TPlmrBwnd* area = open(1);
    TPlmrBwnd* mass = open(8);
    ASSERT_NE(area, nullptr);
    ASSERT_NE(mass, nullptr);
    ASSERT_EQ(Pwv->current, 8);

    // A notification while no button is checked reports nothing.
    SendMessage(area->HWindow, WM_COMMAND, ID_GROUPBOX, MAKELPARAM(area->GroupBox->HWindow, 101));
    EXPECT_TRUE(frame->choices.empty());
    EXPECT_EQ(Pwv->current, 8);

    plmr::testing::click(area->RTButton[2]->HWindow);
    plmr::testing::click(mass->RTButton[11]->HWindow);
    plmr::testing::click(area->RTButton[3]->HWindow);
    // The checked button again: the choice is reported again.
    plmr::testing::click(area->RTButton[3]->HWindow);

    const std::vector<Choice> expected{{1, 2}, {8, 11}, {1, 3}, {1, 3}};
    EXPECT_EQ(frame->choices, expected);
    EXPECT_EQ(area->RTButton[3]->GetCheck(), BF_CHECKED);
    EXPECT_EQ(area->RTButton[2]->GetCheck(), BF_UNCHECKED);
    EXPECT_EQ(mass->RTButton[11]->GetCheck(), BF_CHECKED);
}

TEST_F(UnitWindowTest, WindowsOfOneClassNameShareTheFirstOnesIcon) {
    fillDimension(3, "Time", 2);
    fillDimension(8, "Mass", 2);
    const HICON timeIcon = LoadIcon(g_testInstance, "ICON_TIME");
    const HICON massIcon = LoadIcon(g_testInstance, "ICON_MASS");
    ASSERT_NE(timeIcon, 0);
    ASSERT_NE(massIcon, 0);
    ASSERT_NE(timeIcon, massIcon);

    char shared[] = "Shared Caption";
    ASSERT_NE(open(3, shared), nullptr);
    ASSERT_NE(open(8, shared), nullptr);
    EXPECT_EQ(classIcon(shared), timeIcon);
    ASSERT_NE(open(8), nullptr);
    EXPECT_EQ(classIcon("Mass"), massIcon);
}

TEST_F(UnitWindowTest, ADimensionBeyondTheIconTableGetsTheProgramIcon) {
    EXPECT_STREQ(dimensionIconName(0), "ICON_LENGTH");
    EXPECT_STREQ(dimensionIconName(21), "ICON_TEMPERATURE");
    EXPECT_STREQ(dimensionIconName(22), "ICON_1");
    EXPECT_STREQ(dimensionIconName(-1), "ICON_1");
    const HICON programIcon = LoadIcon(g_testInstance, "ICON_1");
    ASSERT_NE(programIcon, 0);
    fillDimension(25, "Spare", 1);
    ASSERT_NE(open(25), nullptr);
    EXPECT_EQ(classIcon("Spare"), programIcon);
}

TEST_F(UnitWindowTest, ScrollsItsContentsUpByAtMostEightUnitsOfFivePixels) {
    fillDimension(0, "Length", 20);
    TPlmrBwnd* window = open(0);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(GetWindowLong(window->HWindow, GWL_STYLE) & WS_VSCROLL);
    SendMessage(window->HWindow, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(placementIn(window->RTButton[0]->HWindow, window->HWindow),
              (Placement{20, 22 - 40, 240, 28}));
    SendMessage(window->HWindow, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(placementIn(window->RTButton[0]->HWindow, window->HWindow),
              (Placement{20, 22, 240, 28}));
}

// Every unit can be scrolled into view whatever the unit window's size: down to the last row
// and, once the right column is out of view, across to it with a horizontal bar; a window that
// holds its units still scrolls by the 40 pixels it always had, with no bar across.
TEST_F(UnitWindowTest, EveryUnitCanBeScrolledIntoViewAtAnySize) {
    fillDimension(0, "Length", 20);
    // Scrolled to the far end both ways, the last button of each column shows whole.
    auto reachesEveryUnit = [](TPlmrBwnd* window) {
        RECT client{};
        GetClientRect(window->HWindow, &client);
        SendMessage(window->HWindow, WM_HSCROLL, SB_TOP, 0);
        SendMessage(window->HWindow, WM_VSCROLL, SB_BOTTOM, 0);
        const Placement left = placementIn(window->RTButton[9]->HWindow, window->HWindow);
        EXPECT_LE(left.y + left.h, client.bottom) << "the left column's last row is out of reach";
        SendMessage(window->HWindow, WM_HSCROLL, SB_BOTTOM, 0);
        const Placement right = placementIn(window->RTButton[19]->HWindow, window->HWindow);
        EXPECT_LE(right.y + right.h, client.bottom)
            << "the right column's last row is out of reach";
        EXPECT_LE(right.x + right.w, client.right) << "the right column is out of reach";
        SendMessage(window->HWindow, WM_HSCROLL, SB_TOP, 0);
        SendMessage(window->HWindow, WM_VSCROLL, SB_TOP, 0);
        EXPECT_EQ(placementIn(window->RTButton[0]->HWindow, window->HWindow),
                  (Placement{20, 22, 240, 28}));
        return client;
    };
    TPlmrBwnd* window = open(0);
    ASSERT_NE(window, nullptr);
    struct Size {
        const char* name;
        int width, height;
    } sizes[] = {
        {"roomy", 700, 480}, {"short", 700, 150}, {"narrow", 260, 480}, {"small", 180, 110}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.name);
        MoveWindow(window->HWindow, 0, 0, size.width, size.height, TRUE);
        processPendingEvents();
        const RECT client = reachesEveryUnit(window);
        int low = 0, high = 0;
        GetScrollRange(window->HWindow, SB_HORZ, &low, &high);
        EXPECT_EQ(high > low, client.right < 16 + 526 + 16) << "a bar across only when needed";
    }
    MoveWindow(window->HWindow, 0, 0, 700, 480, TRUE);
    processPendingEvents();
    SendMessage(window->HWindow, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(placementIn(window->RTButton[0]->HWindow, window->HWindow),
              (Placement{20, 22 - 40, 240, 28}));

    // Tiled with three more, each window reaches its units.
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(open(0), nullptr);
    frame->TileChildren();
    processPendingEvents();
    for (TWindowsObject* child : frame->Children())
        if (auto* unitWindow = dynamic_cast<TPlmrBwnd*>(child)) {
            SCOPED_TRACE("tiled");
            reachesEveryUnit(unitWindow);
        }
}

TEST_F(UnitWindowTest, ClosingDestroysItsButtonsAndGroupBox) {
    fillDimension(5, "Velocity", 3);
    TPlmrBwnd* window = open(5);
    ASSERT_NE(window, nullptr);
    const HWND button = window->RTButton[2]->HWindow;
    const HWND groupBox = window->GroupBox->HWindow;
    ASSERT_TRUE(IsWindow(button));
    window->CloseWindow();
    EXPECT_FALSE(IsWindow(button));
    EXPECT_FALSE(IsWindow(groupBox));
    EXPECT_TRUE(frame->Children().empty());
}

TEST_F(UnitWindowTest, TypedLettersFindAUnitAndEnterConvertsFromIt) {
    auto* bar = new TStatbar(frame);
    ASSERT_TRUE(bar->Create());
    DimensionClass& length = Pwv->Dimension(0);
    fillDimension(0, "Length", 4);
    const char* units[] = {"metre", "kilometre", "kilogram", "mile"};
    for (int i = 0; i < 4; ++i)
        std::strcpy(length.member[i].units, units[i]);
    TPlmrBwnd* window = open(0);
    ASSERT_NE(window, nullptr);
    SetFocus(window->RTButton[0]->HWindow);
    plmr::testing::pressKey(GetFocus(), 'K');
    plmr::testing::pressKey(GetFocus(), 'I');
    EXPECT_EQ(GetFocus(), window->RTButton[1]->HWindow);
    EXPECT_EQ(std::string(bar->text), "Find: ki");
    // Moving the focus converts nothing and checks nothing.
    EXPECT_TRUE(frame->choices.empty());
    EXPECT_EQ(window->RTButton[1]->GetCheck(), BF_UNCHECKED);
    plmr::testing::pressKey(GetFocus(), VK_RETURN);
    EXPECT_EQ(frame->choices, (std::vector<Choice>{{0, 1}}));
    EXPECT_EQ(window->RTButton[1]->GetCheck(), BF_CHECKED);
    // Space, the button's own key, converts too.
    plmr::testing::pressKey(GetFocus(), VK_SPACE);
    EXPECT_EQ(frame->choices.size(), 2u);
}

} // namespace
