// The predefined controls: buttons and radio groups, edit, static, list box.
#include "user_fixture.h"

#include "user/user_internal.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <cstring>

namespace {

class Controls : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        parent = topLevel(600, 400, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    }

    std::vector<Received> commands() const { return receivedOf({WM_COMMAND}); }

    HWND parent = 0;
};

TEST_F(Controls, AClickIsACommandToTheParentInTheSixteenBitLayout) {
    const HWND button = child(parent, "BUTTON", "&Apply", BS_PUSHBUTTON, 10, 10, 80, 24, 321);
    received().clear();
    plmr::testing::click(button);
    const auto seen = commands();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].hwnd, parent);
    EXPECT_EQ(seen[0].wParam, 321u);
    EXPECT_EQ(LOWORD(seen[0].lParam), button);
    EXPECT_EQ(HIWORD(seen[0].lParam), BN_CLICKED);
}

TEST_F(Controls, ADisabledButtonIgnoresClicks) {
    const HWND button = child(parent, "BUTTON", "Off", BS_PUSHBUTTON, 10, 10, 80, 24, 5);
    EnableWindow(button, FALSE);
    received().clear();
    plmr::testing::click(button);
    EXPECT_TRUE(commands().empty());
}

// A group box starting a group, then the radio buttons of the unit window.
class RadioGroup : public Controls {
protected:
    void SetUp() override {
        Controls::SetUp();
        box = child(parent, "BUTTON", "Length", BS_GROUPBOX | WS_GROUP, 16, 2, 276, 110, 301);
        for (int i = 0; i < 3; ++i)
            radios.push_back(child(parent, "BUTTON", "unit", BS_AUTORADIOBUTTON, 20, 22 + 28 * i,
                                   240, 28, 101 + i));
        // A second group after the first.
        other =
            child(parent, "BUTTON", "other", BS_AUTORADIOBUTTON | WS_GROUP, 300, 22, 100, 28, 200);
    }

    std::vector<int> checks() const {
        std::vector<int> c;
        for (HWND r : radios)
            c.push_back(int(SendMessage(r, BM_GETCHECK, 0, 0)));
        c.push_back(int(SendMessage(other, BM_GETCHECK, 0, 0)));
        return c;
    }

    HWND box = 0;
    HWND other = 0;
    std::vector<HWND> radios;
};

TEST_F(RadioGroup, CheckingOneUnchecksTheOthersOfItsGroupOnly) {
    EXPECT_EQ(checks(), (std::vector<int>{0, 0, 0, 0}));
    plmr::testing::click(other);
    plmr::testing::click(radios[1]);
    EXPECT_EQ(checks(), (std::vector<int>{0, 1, 0, 1}));
    plmr::testing::click(radios[2]);
    EXPECT_EQ(checks(), (std::vector<int>{0, 0, 1, 1}));
    plmr::testing::click(radios[0]);
    EXPECT_EQ(checks(), (std::vector<int>{1, 0, 0, 1}));
}

TEST_F(RadioGroup, ClickingTheCheckedOneKeepsItCheckedAndNotifiesAgain) {
    plmr::testing::click(radios[1]);
    received().clear();
    plmr::testing::click(radios[1]);
    EXPECT_EQ(checks(), (std::vector<int>{0, 1, 0, 0}));
    const auto seen = commands();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].wParam, 102u);
    EXPECT_EQ(HIWORD(seen[0].lParam), BN_CLICKED);
}

TEST_F(RadioGroup, AClickAnywhereInTheButtonsRectangleChecksIt) {
    // Far right of a short caption, where Qt's own radio button would not react.
    QWidget* host = plmr::user::widgetFromHandle(radios[2]);
    QWidget* target = host->findChild<QRadioButton*>();
    ASSERT_NE(target, nullptr);
    for (const QPoint at : {QPoint(230, 14), QPoint(120, 2), QPoint(3, 26)}) {
        SendMessage(radios[2], BM_SETCHECK, 0, 0);
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
        EXPECT_EQ(SendMessage(radios[2], BM_GETCHECK, 0, 0), 1) << at.x() << "," << at.y();
    }
}

TEST_F(RadioGroup, SetCheckChangesOnlyThatButtonAndSendsNothing) {
    received().clear();
    SendMessage(radios[0], BM_SETCHECK, 1, 0);
    SendMessage(radios[2], BM_SETCHECK, 1, 0);
    EXPECT_EQ(checks(), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_TRUE(commands().empty());
    SendMessage(radios[2], BM_SETCHECK, 0, 0);
    EXPECT_EQ(checks(), (std::vector<int>{1, 0, 0, 0}));
}

TEST_F(RadioGroup, AGroupBoxTakesNoClicksAndAPushButtonHasNoCheck) {
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 0);
    const HWND push = child(parent, "BUTTON", "p", BS_PUSHBUTTON, 0, 300, 20, 20, 9);
    SendMessage(push, BM_SETCHECK, 1, 0);
    EXPECT_EQ(SendMessage(push, BM_GETCHECK, 0, 0), 0);
}

// A window that is no dialog: the radio buttons carry no WS_TABSTOP, as the unit
// window makes them, and still take the keyboard.
TEST_F(RadioGroup, ArrowKeysMoveTheFocusRoundItsGroupWithoutChecking) {
    processEvents();
    SetFocus(radios[0]);
    ASSERT_EQ(GetFocus(), radios[0]);
    received().clear();
    const std::vector<std::pair<int, HWND>> steps = {{VK_DOWN, radios[1]}, {VK_RIGHT, radios[2]},
                                                     {VK_DOWN, radios[0]}, {VK_UP, radios[2]},
                                                     {VK_LEFT, radios[1]}, {VK_UP, radios[0]}};
    for (const auto& [key, expected] : steps) {
        plmr::testing::pressKey(GetFocus(), key);
        EXPECT_EQ(GetFocus(), expected) << "after key " << key;
    }
    EXPECT_EQ(checks(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(commands().empty());
}

TEST_F(RadioGroup, TheFocusedButtonShowsItsFocusHoweverTheFocusCameThere) {
    // Given by the program (a unit found by typing) and moved by an arrow key, with no
    // Tab in the window before: the user must still see which unit Space would choose.
    processEvents();
    const auto pixels = [](HWND h) { return plmr::testing::grabWindow(h).pixels; };
    const auto unfocused = pixels(radios[1]);
    SetFocus(radios[1]);
    ASSERT_EQ(GetFocus(), radios[1]);
    EXPECT_NE(pixels(radios[1]), unfocused) << "the focus given by SetFocus does not show";
    plmr::testing::pressKey(radios[1], VK_DOWN);
    ASSERT_EQ(GetFocus(), radios[2]);
    EXPECT_EQ(pixels(radios[1]), unfocused);
    EXPECT_NE(pixels(radios[2]), pixels(radios[0])) << "the focus moved by an arrow does not show";
}

TEST_F(RadioGroup, SpaceChoosesTheFocusedButtonWithAClick) {
    processEvents();
    SetFocus(radios[0]);
    plmr::testing::pressKey(GetFocus(), VK_DOWN);
    plmr::testing::pressKey(GetFocus(), VK_DOWN);
    received().clear();
    plmr::testing::pressKey(GetFocus(), VK_SPACE);
    EXPECT_EQ(checks(), (std::vector<int>{0, 0, 1, 0}));
    const auto seen = commands();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].wParam, 103u);
    EXPECT_EQ(HIWORD(seen[0].lParam), BN_CLICKED);
}

TEST_F(RadioGroup, TabEntersAGroupAtItsCheckedButtonAndLeavesItAfterItsLast) {
    const HWND field = child(parent, "EDIT", "", WS_BORDER | WS_TABSTOP, 300, 100, 100, 20, 401);
    processEvents();
    auto backTab = [] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
    };
    // Unchecked, the group is entered at its first button.
    SetFocus(field);
    plmr::testing::pressKey(field, VK_TAB);
    EXPECT_EQ(GetFocus(), radios[0]);
    plmr::testing::pressKey(radios[0], VK_TAB);
    EXPECT_EQ(GetFocus(), other);

    SendMessage(radios[1], BM_SETCHECK, 1, 0);
    SetFocus(field);
    plmr::testing::pressKey(field, VK_TAB);
    EXPECT_EQ(GetFocus(), radios[1]);
    plmr::testing::pressKey(radios[1], VK_TAB);
    EXPECT_EQ(GetFocus(), other);
    // Backwards from the next group the last button is passed over for the checked one.
    backTab();
    EXPECT_EQ(GetFocus(), radios[1]);
    backTab();
    EXPECT_EQ(GetFocus(), field);
    EXPECT_EQ(checks(), (std::vector<int>{0, 1, 0, 0}));
}

TEST_F(Controls, EditTextIsReadBackAndTypingStopsAtTheLimit) {
    const HWND edit =
        child(parent, "EDIT", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 100, 20, 201);
    SendMessage(edit, EM_LIMITTEXT, 5, 0);
    SetFocus(edit);
    received().clear();
    plmr::testing::typeText(edit, "1234567");
    char text[16];
    EXPECT_EQ(GetWindowText(edit, text, sizeof text), 5);
    EXPECT_STREQ(text, "12345");
    const auto seen = commands();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().wParam, 201u);
    EXPECT_EQ(HIWORD(seen.back().lParam), EN_CHANGE);
    SetWindowText(edit, "3.5e2");
    EXPECT_EQ(GetWindowTextLength(edit), 5);
    EXPECT_EQ(GetWindowText(edit, text, 4), 3);
    EXPECT_STREQ(text, "3.5");
}

TEST_F(Controls, TextShownByAControlKeepsItsWindows1252Bytes) {
    const char text[] = "25 \xb0"
                        "C \x80 \xe9t\xe9";
    for (const char* cls : {"EDIT", "STATIC", "BUTTON"}) {
        const HWND hwnd = child(parent, cls, "", 0, 10, 10, 200, 20, 5);
        SetWindowText(hwnd, text);
        char back[32];
        EXPECT_EQ(GetWindowText(hwnd, back, sizeof back), int(sizeof text - 1)) << cls;
        EXPECT_STREQ(back, text) << cls;
        DestroyWindow(hwnd);
    }
    const HWND edit = child(parent, "EDIT", "", 0, 10, 10, 200, 20, 6);
    plmr::testing::typeText(edit, "\xb0"
                                  "F");
    char typed[8];
    GetWindowText(edit, typed, sizeof typed);
    EXPECT_STREQ(typed, "\xb0"
                        "F")
        << "typed text arrives as windows-1252";
}

TEST_F(Controls, AnEditTellsItsParentWhenItGainsAndLosesTheFocus) {
    const HWND first = child(parent, "EDIT", "", WS_BORDER | WS_TABSTOP, 10, 10, 100, 20, 201);
    const HWND second = child(parent, "EDIT", "", WS_BORDER | WS_TABSTOP, 10, 40, 100, 20, 202);
    processEvents();
    SetFocus(second);
    received().clear();
    SetFocus(first);
    SetFocus(second);
    std::vector<std::pair<WPARAM, WORD>> seen;
    for (const Received& r : commands())
        if (HIWORD(r.lParam) == EN_SETFOCUS || HIWORD(r.lParam) == EN_KILLFOCUS)
            seen.emplace_back(r.wParam, HIWORD(r.lParam));
    const std::vector<std::pair<WPARAM, WORD>> expected = {
        {202, EN_KILLFOCUS}, {201, EN_SETFOCUS}, {201, EN_KILLFOCUS}, {202, EN_SETFOCUS}};
    EXPECT_EQ(seen, expected);
}

TEST_F(Controls, ABorderedEditHasTheOnePixelBorderOfTheOriginal) {
    const HWND edit = child(parent, "EDIT", "", WS_BORDER, 10, 10, 100, 20, 201);
    RECT r;
    GetClientRect(edit, &r);
    EXPECT_EQ(r.right, 98);
    EXPECT_EQ(r.bottom, 18);
    const auto image = plmr::testing::grabWindow(edit);
    ASSERT_EQ(image.width, 100);
    EXPECT_EQ(image.pixel(0, 10), RGB(0, 0, 0));
    EXPECT_EQ(image.pixel(99, 10), RGB(0, 0, 0));
    EXPECT_EQ(image.pixel(50, 0), RGB(0, 0, 0));
    EXPECT_EQ(image.pixel(50, 19), RGB(0, 0, 0));
}

TEST_F(Controls, ASimpleStaticShowsOneLineCutAtItsRightEdge) {
    const char* longText = "Units for Conversion of a very long name indeed";
    const HWND simple = child(parent, "STATIC", longText, SS_SIMPLE, 0, 0, 60, 40, 1);
    const HWND centred = child(parent, "STATIC", longText, SS_CENTER, 0, 100, 60, 40, 2);
    auto inkBelow = [](HWND hwnd, int fromRow) {
        const auto image = plmr::testing::grabWindow(hwnd);
        int dark = 0;
        for (int y = fromRow; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (GetRValue(image.pixel(x, y)) < 128)
                    ++dark;
        return dark;
    };
    const int lineHeight = 18;
    EXPECT_GT(inkBelow(simple, 0), 0);
    EXPECT_EQ(inkBelow(simple, lineHeight), 0) << "SS_SIMPLE wrapped onto a second line";
    EXPECT_GT(inkBelow(centred, lineHeight), 0) << "SS_CENTER should wrap";
    char text[80];
    GetWindowText(simple, text, sizeof text);
    EXPECT_STREQ(text, longText);
}

TEST_F(Controls, ListBoxMessagesFollowTheOriginal) {
    const HWND list =
        child(parent, "LISTBOX", "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 10, 10, 200, 100, 323);
    struct Step {
        UINT msg;
        int wParam;
        const char* text;
        LRESULT expected;
    };
    const Step steps[] = {
        {LB_GETCOUNT, 0, nullptr, 0},
        {LB_ADDSTRING, 0, "zeta", 0},
        {LB_ADDSTRING, 0, "alpha", 1}, // unsorted: appended
        {LB_INSERTSTRING, 0, "first", 0},
        {LB_INSERTSTRING, -1, "last", 3},
        {LB_INSERTSTRING, 9, "beyond", LB_ERR},
        {LB_GETCOUNT, 0, nullptr, 4},
        {LB_GETTEXTLEN, 1, nullptr, 4},
        {LB_GETTEXTLEN, 4, nullptr, LB_ERR},
        {LB_GETTEXTLEN, -1, nullptr, LB_ERR},
        {LB_FINDSTRING, -1, "AL", 2},
        {LB_FINDSTRING, 2, "", 3}, // the search starts after the given item
        {LB_FINDSTRING, 3, "f", 0},
        {LB_FINDSTRING, -5, "zeta", 1},
        {LB_FINDSTRING, 9, "first", 0},
        {LB_FINDSTRING, -1, "none", LB_ERR},
        {LB_DELETESTRING, 0, nullptr, 3},
        {LB_DELETESTRING, 7, nullptr, LB_ERR},
        {LB_SETCURSEL, 1, nullptr, 1},
        {LB_GETCURSEL, 0, nullptr, 1},
        {LB_SETCURSEL, 5, nullptr, LB_ERR},
        {LB_RESETCONTENT, 0, nullptr, 0},
        {LB_GETCOUNT, 0, nullptr, 0},
        {LB_GETCURSEL, 0, nullptr, LB_ERR},
    };
    for (const Step& s : steps)
        EXPECT_EQ(SendMessage(list, s.msg, WPARAM(s.wParam), reinterpret_cast<LPARAM>(s.text)),
                  s.expected)
            << std::hex << s.msg << " " << std::dec << s.wParam;
}

TEST_F(Controls, ListBoxTextComesBackByteForByte) {
    const HWND list = child(parent, "LISTBOX", "", WS_BORDER, 10, 10, 200, 100, 323);
    const char* lines[] = {"1 m = 100 cm",
                           "0 \xb0"
                           "C = 273,15 K",
                           ""};
    for (const char* line : lines)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    for (int i = 0; i < 3; ++i) {
        char buffer[64];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer)),
                  LRESULT(std::strlen(lines[i])));
        EXPECT_STREQ(buffer, lines[i]);
    }
    char untouched[4] = "abc";
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(untouched)), LB_ERR);
    EXPECT_STREQ(untouched, "abc");
}

TEST_F(Controls, ChoosingAnItemNotifiesOnlyWithLbsNotify) {
    for (const DWORD style : {DWORD(LBS_NOTIFY), DWORD(0)}) {
        // One row high, so that a click in the middle falls on the item.
        const HWND list = child(parent, "LISTBOX", "", style, 10, 10, 200, 12, 323);
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("only"));
        received().clear();
        plmr::testing::click(list);
        const auto seen = commands();
        if (style & LBS_NOTIFY) {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(HIWORD(seen[0].lParam), LBN_SELCHANGE);
            EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
        } else {
            EXPECT_TRUE(seen.empty());
        }
        DestroyWindow(list);
    }
}

// The columns where a button's caption puts ink: those where its image differs
// from its image without a caption.
std::vector<int> captionColumns(HWND button, const std::string& text) {
    SetWindowText(button, "");
    const auto bare = plmr::testing::grabWindow(button);
    SetWindowText(button, text.c_str());
    const auto shown = plmr::testing::grabWindow(button);
    std::vector<int> columns;
    for (int x = 0; x < shown.width; ++x)
        for (int y = 0; y < shown.height; ++y)
            if (shown.pixel(x, y) != bare.pixel(x, y)) {
                columns.push_back(x);
                break;
            }
    return columns;
}

TEST_F(Controls, ARadioButtonShowsItsWholeCaptionWhenItsTextExtentFitsItsTextRoom) {
    const HWND button = child(parent, "BUTTON", "", BS_AUTORADIOBUTTON, 10, 10, 240, 28, 101);
    const RECT room = plmr::testing::buttonTextRoom(button);
    EXPECT_GT(room.left, 10) << "the caption starts right of the mark";
    EXPECT_EQ(room.right, 240);
    EXPECT_EQ(room.top, 0);
    EXPECT_EQ(room.bottom, 28);

    // The longest run of letters whose extent fits, and one letter more.
    const HDC dc = GetDC(button);
    std::string fits;
    std::string over = "m";
    while (LOWORD(GetTextExtent(dc, over.c_str(), int(over.size()))) <= room.right - room.left) {
        fits = over;
        over += 'm';
    }
    ReleaseDC(button, dc);
    ASSERT_GT(fits.size(), 10u);

    // Twice as wide, the button shows the whole of either caption.
    MoveWindow(button, 10, 10, 480, 28, TRUE);
    const std::vector<int> whole = captionColumns(button, fits);
    const std::vector<int> longer = captionColumns(button, over);
    ASSERT_FALSE(whole.empty());
    EXPECT_GE(whole.front(), room.left);
    EXPECT_LT(whole.back(), room.right) << "a caption that measures as fitting runs past the room";
    EXPECT_GE(longer.back(), room.right) << "a caption measured as too long fits after all";

    MoveWindow(button, 10, 10, 240, 28, TRUE);
    EXPECT_EQ(captionColumns(button, fits), whole);
}

// The rows of the list's image, from its first row below the border, as
// many as it holds whole.
std::vector<std::vector<COLORREF>> listRows(HWND list, int columns) {
    // Qt lays a list out after the items come, as a posted event.
    QCoreApplication::processEvents();
    const auto image = plmr::testing::grabWindow(list);
    std::vector<std::vector<COLORREF>> rows;
    for (int y = 1; y < image.height - 1; ++y) {
        std::vector<COLORREF> row;
        for (int x = 1; x <= columns && x < image.width - 1; ++x)
            row.push_back(image.pixel(x, y));
        rows.push_back(row);
    }
    return rows;
}

TEST_F(Controls, AListBoxShrinksToWholeRowsUnlessToldNotTo) {
    const HWND probe =
        child(parent, "LISTBOX", "", WS_BORDER | LBS_NOINTEGRALHEIGHT, 0, 0, 100, 100, 320);
    const int row = int(SendMessage(probe, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(row, 8);
    DestroyWindow(probe);
    struct Case {
        const char* what;
        DWORD style;
        int height; // of the window, the border included
        int client; // the client height it ends with
    } cases[] = {
        {"a row and a half", WS_BORDER, 2 + row * 3 / 2, row},
        {"twelve rows and a half", WS_BORDER | WS_VSCROLL, 2 + row * 25 / 2, 12 * row},
        {"whole rows already", WS_BORDER, 2 + 4 * row, 4 * row},
        {"no border", 0, row * 5 / 2, 2 * row},
        {"less than a row keeps its height", WS_BORDER, 2 + row / 2, row / 2},
        {"LBS_NOINTEGRALHEIGHT", WS_BORDER | LBS_NOINTEGRALHEIGHT, 2 + row * 3 / 2, row * 3 / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND list = child(parent, "LISTBOX", "", c.style, 10, 10, 200, c.height, 323);
        RECT client{};
        GetClientRect(list, &client);
        EXPECT_EQ(client.bottom, c.client);
        RECT outer{};
        GetWindowRect(list, &outer);
        EXPECT_EQ(outer.bottom - outer.top, c.client + (c.style & WS_BORDER ? 2 : 0));
        DestroyWindow(list);
    }

    // Made taller later, it shrinks again to whole rows.
    const HWND list = child(parent, "LISTBOX", "", WS_BORDER, 10, 10, 200, 2 + 2 * row, 323);
    MoveWindow(list, 10, 10, 200, 2 + row * 7 / 2, TRUE);
    RECT client{};
    GetClientRect(list, &client);
    EXPECT_EQ(client.bottom, 3 * row);
}

TEST_F(Controls, AListBoxShowsItsLastWholeRowAndNothingOfTheNext) {
    const HWND probe = child(parent, "LISTBOX", "", 0, 0, 0, 100, 100, 320);
    const int row = int(SendMessage(probe, LB_GETITEMHEIGHT, 0, 0));
    DestroyWindow(probe);
    const HWND list =
        child(parent, "LISTBOX", "", WS_BORDER | WS_VSCROLL, 10, 10, 200, 2 + row * 7 / 2, 323);
    for (int i = 0; i < 5; ++i)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("MMMMMMMM gjpqy"));
    processEvents();
    const auto image = plmr::testing::grabWindow(list);
    ASSERT_EQ(image.height, 2 + 3 * row);
    // Each of the three rows has ink; the bottom border follows the third.
    for (int r = 0; r < 3; ++r) {
        int ink = 0;
        for (int y = 1 + r * row; y < 1 + (r + 1) * row; ++y)
            for (int x = 1; x < 100; ++x)
                ink += GetRValue(image.pixel(x, y)) < 128;
        EXPECT_GT(ink, 0) << "row " << r;
    }
    EXPECT_EQ(image.pixel(50, image.height - 1), RGB(0, 0, 0));

    // With a horizontal scroll bar the rows above it are whole, as many as fit.
    const HWND across = child(parent, "LISTBOX", "", WS_BORDER | WS_VSCROLL | WS_HSCROLL, 10, 100,
                              200, 2 + row * 7 / 2 + GetSystemMetrics(SM_CYHSCROLL), 324);
    processEvents();
    const RECT rows = plmr::testing::listTextRoom(across);
    EXPECT_EQ(rows.bottom - rows.top, 3 * row) << "a row shows cut above the bar";
}

TEST_F(Controls, ALongLineIsCutAtTheListBoxsRightEdgeNotShortened) {
    const char* line = "1 gal (cm/s\xB2) = 0.01 metre per second squared, and more to come";
    const HWND narrow = child(parent, "LISTBOX", "", WS_BORDER, 10, 10, 120, 60, 323);
    const HWND wide = child(parent, "LISTBOX", "", WS_BORDER, 10, 100, 580, 60, 324);
    for (const HWND list : {narrow, wide})
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    const int row = int(SendMessage(narrow, LB_GETITEMHEIGHT, 0, 0));
    auto narrowRows = listRows(narrow, 118);
    auto wideRows = listRows(wide, 118);
    narrowRows.resize(std::size_t(row));
    wideRows.resize(std::size_t(row));
    int ink = 0;
    for (const auto& r : narrowRows)
        for (const COLORREF p : r)
            ink += GetRValue(p) < 128;
    EXPECT_GT(ink, 0);
    EXPECT_TRUE(narrowRows == wideRows)
        << "the narrow list box does not show the start of the line as the wide one does";
}

// With WS_HSCROLL the list scrolls across to its horizontal extent, measured in the font
// WM_GETFONT hands out: by the keyboard once focused and by Shift and the wheel; the end of the
// line comes into view and no further.
TEST_F(Controls, AListBoxScrollsAcrossToItsHorizontalExtent) {
    const std::string line = std::string(60, 'x') + std::string(40, ' ') + "W";
    const HWND list =
        child(parent, "LISTBOX", "", WS_BORDER | WS_HSCROLL | WS_TABSTOP, 10, 10, 120, 60, 323);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    const HDC dc = GetDC(list);
    const HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessage(list, WM_GETFONT, 0, 0)));
    ASSERT_NE(old, 0) << "WM_GETFONT gives no font to select";
    const int extent = LOWORD(GetTextExtent(dc, line.c_str(), int(line.size())));
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    const int row = int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    // Dark pixels of the first row in the left and the right half of the list.
    auto ink = [&](bool right) {
        const auto rows = listRows(list, 116);
        int n = 0;
        for (int y = 0; y < row && y < int(rows.size()); ++y) {
            const auto& r = rows[std::size_t(y)];
            const std::size_t half = r.size() / 2;
            for (std::size_t x = right ? half : 0; x < (right ? r.size() : half); ++x)
                n += GetRValue(r[x]) < 128;
        }
        return n;
    };
    SetFocus(list);
    plmr::testing::pressKey(list, VK_RIGHT);
    EXPECT_GT(ink(false), 0) << "without an extent the list does not scroll";

    SendMessage(list, LB_SETHORIZONTALEXTENT, WPARAM(extent), 0);
    EXPECT_EQ(SendMessage(list, LB_GETHORIZONTALEXTENT, 0, 0), extent);
    for (int i = 0; i < 200; ++i)
        plmr::testing::pressKey(list, VK_RIGHT);
    EXPECT_EQ(ink(false), 0) << "the blanks before the line's end show on the left";
    EXPECT_GT(ink(true), 0) << "the line's last letter shows on the right";

    auto* area = plmr::user::widgetFromHandle(list)->findChild<QAbstractScrollArea*>();
    ASSERT_NE(area, nullptr);
    QWidget* viewport = area->viewport();
    for (int i = 0; i < 40; ++i) {
        QWheelEvent wheel(QPointF(20, 10), viewport->mapToGlobal(QPointF(20, 10)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(viewport, &wheel);
    }
    EXPECT_GT(ink(false), 0) << "Shift and the wheel bring back the line's start";
}

TEST_F(Controls, AListBoxEmptiedAndRefilledStartsAtItsTop) {
    auto fill = [](HWND list, const char* prefix) {
        for (int i = 0; i < 40; ++i) {
            const std::string text = prefix + std::to_string(i);
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
    };
    const HWND probe = child(parent, "LISTBOX", "", 0, 0, 0, 100, 100, 320);
    const int row = int(SendMessage(probe, LB_GETITEMHEIGHT, 0, 0));
    DestroyWindow(probe);
    const int height = 2 + 8 * row;
    const HWND list =
        child(parent, "LISTBOX", "", WS_BORDER | WS_VSCROLL, 10, 10, 200, height, 323);
    fill(list, "first page, line ");
    processEvents();
    SendMessage(list, LB_SETTOPINDEX, 30, 0);
    processEvents();
    ASSERT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 30);

    SendMessage(list, LB_RESETCONTENT, 0, 0);
    fill(list, "next page, line ");
    const HWND fresh =
        child(parent, "LISTBOX", "", WS_BORDER | WS_VSCROLL, 220, 10, 200, height, 324);
    fill(fresh, "next page, line ");
    EXPECT_TRUE(listRows(list, 198) == listRows(fresh, 198))
        << "the refilled list box does not look like a new one with the same lines";
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
}

} // namespace
