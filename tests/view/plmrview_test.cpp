#include "view_fixture.h"

#include <ansitext.h>
#include <convertcli.h>
#include <decimalnumber.h>
#include <plmr_testing/user.h>
#include <plmrcalc.h>
#include <plmrview.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace {

// The unit tables from the shipped plmr.dat, as the program's start-up makes them.
const bool tablesMade = (Pwv = new PelmoraClass("plmr.dat"), true);

constexpr int THERMAL_CONDUCTIVITY = 15;

class ConversionViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        ASSERT_TRUE(tablesMade);
        ASSERT_EQ(Pwv->Dimension(THERMAL_CONDUCTIVITY).NumberOfConversions(), 12)
            << "plmr.dat is not the shipped one (the test runs in the data folder)";
    }
    // Chooses unit u of dimension d and converts value, as a unit click does.
    static void convert(int d, int u, float value) {
        Pwv->Set(d);
        Pwv->SetConversion(u);
        Pwv->Convert(value);
    }
    static std::vector<std::string> expectedLines() {
        std::vector<std::string> lines;
        for (int i = 0; i < Pwv->NumberOfConversions(); ++i) {
            char line[CONVERSION_LINE_SIZE];
            Pwv->Conversion(line, i);
            lines.emplace_back(line);
        }
        return lines;
    }
};

TEST_F(ConversionViewTest, StartsOnPageOneOfOneWithTheProgramsHelpFile) {
    ViewUnitsDlg view(owner, "VIEW");
    EXPECT_STREQ(view.help_file, "plmrhelp.hlp");
    EXPECT_EQ(view.help_topic, 0);
    EXPECT_EQ(view.page, 1);
    EXPECT_EQ(view.initial_page, 1);
    EXPECT_EQ(view.routing_pages, 1);
    EXPECT_EQ(view.number_pages, 1);
}

TEST_F(ConversionViewTest, ListsEveryUnitOfTheCurrentDimensionInFileOrder) {
    convert(THERMAL_CONDUCTIVITY, 3, 2.5f);
    const DimensionClass& dimension = Pwv->Dimension(THERMAL_CONDUCTIVITY);
    std::vector<std::string> shown;
    runModal(new ViewUnitsDlg(owner, "VIEW"), [&](HWND dlg) {
        EXPECT_EQ(windowText(dlg), "View - Print - Copy");
        EXPECT_EQ(windowText(GetDlgItem(dlg, ID_TITLE)), "Unit Conversion Information");
        const HWND list = GetDlgItem(dlg, ID_LISTBOX);
        shown = listLines(list);
        // The list scrolls across to the end of its longest line, in its own font.
        const HDC dc = GetDC(list);
        const HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessage(list, WM_GETFONT, 0, 0)));
        int widest = 0;
        for (const std::string& line : shown)
            widest =
                std::max(widest, int(LOWORD(GetTextExtent(dc, line.c_str(), int(line.size())))));
        SelectObject(dc, old);
        ReleaseDC(list, dc);
        EXPECT_GT(widest, 0);
        EXPECT_EQ(SendMessage(list, LB_GETHORIZONTALEXTENT, 0, 0), widest);
    });
    ASSERT_EQ(shown.size(), 12u);
    EXPECT_EQ(shown, expectedLines());
    for (int i = 0; i < 12; ++i) {
        const std::string unit = dimension.member[i].units;
        EXPECT_EQ(shown[i].compare(shown[i].size() - unit.size(), unit.size(), unit), 0)
            << "line " << i << " ends with another unit: " << shown[i];
    }
    const std::string chosen = dimension.member[3].units;
    EXPECT_EQ(shown[3], " 2.50000 " + chosen + " =  2.50000 " + chosen)
        << "the chosen unit shows the value on both sides";
}

TEST_F(ConversionViewTest, PageButtonsKeepPageOneAndRefill) {
    convert(THERMAL_CONDUCTIVITY, 0, 1.0f);
    auto* view = new ViewUnitsDlg(owner, "VIEW");
    runModal(view, [&](HWND dlg) {
        const HWND list = GetDlgItem(dlg, ID_LISTBOX);
        const HWND title = GetDlgItem(dlg, ID_TITLE);
        struct Case {
            const char* name;
            int id;
            WORD code;
        };
        const Case cases[] = {
            {"Next Page", ID_NEXTPAGE, BN_CLICKED},
            {"Last Page", ID_LASTPAGE, BN_CLICKED},
            {"Next Page, not a click", ID_NEXTPAGE, 1},
            {"Last Page, not a click", ID_LASTPAGE, 1},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SendMessage(list, LB_RESETCONTENT, 0, 0);
            SendMessage(list, LB_ADDSTRING, 0, LPARAM("stale"));
            SetWindowText(title, "stale");
            notify(dlg, c.id, c.code);
            EXPECT_EQ(view->page, 1);
            EXPECT_EQ(listLines(list), expectedLines());
            EXPECT_EQ(windowText(title), "Unit Conversion Information");
        }
    });
}

// Length has 20 lines, more than the list shows: scrolled down, then refilled by a page
// button, the list starts again at its first line, and it shows whole lines only.
TEST_F(ConversionViewTest, ARefilledListStartsAtItsTopAndShowsWholeLines) {
    constexpr int LENGTH = 0;
    convert(LENGTH, 0, 1.0f);
    runModal(new ViewUnitsDlg(owner, "VIEW"), [&](HWND dlg) {
        const HWND list = GetDlgItem(dlg, ID_LISTBOX);
        processPendingEvents();
        const int row = int(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
        ASSERT_GT(row, 0);
        RECT client{};
        GetClientRect(list, &client);
        // The horizontal scroll bar stays at the bottom; the rows fill the rest.
        const int rows = client.bottom - GetSystemMetrics(SM_CYHSCROLL);
        EXPECT_EQ(rows % row, 0) << "a line shows cut at the bottom";
        EXPECT_LT(rows / row, Pwv->NumberOfConversions());

        SendMessage(list, LB_SETTOPINDEX, Pwv->NumberOfConversions() - 1, 0);
        processPendingEvents();
        ASSERT_GT(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
        for (const int button : {ID_NEXTPAGE, ID_LASTPAGE}) {
            SCOPED_TRACE(button);
            SendMessage(list, LB_SETTOPINDEX, Pwv->NumberOfConversions() - 1, 0);
            notify(dlg, button, BN_CLICKED);
            processPendingEvents();
            EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
        }
    });
}

// The keyboard reaches every line: Tab from the last button enters the list, and the arrow
// keys, Page Up and Down, Home and End scroll it.
TEST_F(ConversionViewTest, TheListTakesTheFocusAfterTheButtonsAndScrollsByTheKeys) {
    constexpr int LENGTH = 0;
    convert(LENGTH, 0, 1.0f);
    runModal(new ViewUnitsDlg(owner, "VIEW"), [&](HWND dlg) {
        const HWND list = GetDlgItem(dlg, 323);
        processPendingEvents();
        const int ids[] = {IDOK, 998, 321, 320, 322, 325};
        for (int i = 0; i + 1 < int(std::size(ids)); ++i)
            EXPECT_EQ(GetNextDlgTabItem(dlg, GetDlgItem(dlg, ids[i]), FALSE),
                      GetDlgItem(dlg, ids[i + 1]))
                << "the buttons keep their order";
        SetFocus(GetDlgItem(dlg, 325));
        plmr::testing::pressKey(GetDlgItem(dlg, 325), VK_TAB);
        ASSERT_EQ(GetFocus(), list);
        auto top = [&] {
            processPendingEvents();
            return SendMessage(list, LB_GETTOPINDEX, 0, 0);
        };
        plmr::testing::pressKey(list, VK_END);
        const LRESULT last = top();
        EXPECT_GT(last, 0) << "End";
        plmr::testing::pressKey(list, VK_HOME);
        EXPECT_EQ(top(), 0) << "Home";
        plmr::testing::pressKey(list, VK_NEXT);
        plmr::testing::pressKey(list, VK_NEXT);
        EXPECT_GT(top(), 0) << "Page Down";
        plmr::testing::pressKey(list, VK_PRIOR);
        plmr::testing::pressKey(list, VK_PRIOR);
        EXPECT_EQ(top(), 0) << "Page Up";
        for (int i = 0; i < Pwv->NumberOfConversions(); ++i)
            plmr::testing::pressKey(list, VK_DOWN);
        EXPECT_EQ(top(), last) << "Down";
        plmr::testing::pressKey(GetFocus(), VK_TAB);
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDOK)) << "Tab goes round to OK";
    });
}

// How many characters of line the list shows before it is scrolled across, measured in the
// list's font against the list's room for text.
int visibleCharacters(HWND list, const std::string& line) {
    const RECT room = plmr::testing::listTextRoom(list);
    const int width = room.right - room.left;
    const HDC dc = GetDC(list);
    const HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessage(list, WM_GETFONT, 0, 0)));
    int low = 0, high = int(line.size());
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (int(LOWORD(GetTextExtent(dc, line.c_str(), mid))) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    return low;
}

// Every result of the shipped tables, converted from every unit at values that make every width
// of number the format has, shows within the list's visible columns enough of each line's
// target unit to tell the lines apart. Lines that show the same part of their unit (or none)
// would leave the user guessing which unit a value is in.
TEST_F(ConversionViewTest, EveryLineOfEveryShippedResultShowsWhichUnitItIsIn) {
    const float values[] = {1.0f, -1.0f, 0.00002f, -2.5E-07f, 123456.7f, -3.3E+30f};
    int results = 0;
    std::vector<std::string> unclear;
    for (int d = 0; d < 22; ++d) {
        DimensionClass& dimension = Pwv->Dimension(d);
        ASSERT_GT(dimension.NumberOfConversions(), 0) << d;
        convert(d, 0, 1.0f);
        runModal(new ViewUnitsDlg(owner, "VIEW"), [&](HWND dlg) {
            const HWND list = GetDlgItem(dlg, 323);
            processPendingEvents();
            ASSERT_GT(plmr::testing::listTextRoom(list).right, 0);
            for (int from = 0; from < dimension.NumberOfConversions(); ++from)
                for (const float value : values) {
                    convert(d, from, value);
                    notify(dlg, 322, BN_CLICKED); // Next Page fills the list again
                    const std::vector<std::string> lines = listLines(list);
                    ++results;
                    std::set<std::string> shown;
                    for (int i = 0; i < int(lines.size()); ++i) {
                        const std::string& line = lines[std::size_t(i)];
                        const std::size_t unitAt = line.size() - std::strlen(dimension.Units(i));
                        const std::size_t visible = std::size_t(visibleCharacters(list, line));
                        shown.insert(visible > unitAt ? line.substr(unitAt, visible - unitAt) : "");
                    }
                    if (shown.size() != lines.size())
                        unclear.push_back(std::string(dimension.Name()) + ": " + lines[0]);
                }
        });
    }
    EXPECT_EQ(results, 1866);
    EXPECT_EQ(unclear.size(), 0u) << unclear.size() << " results unclear; first: "
                                  << (unclear.empty() ? "" : unclear.front())
                                  << "\nlast: " << (unclear.empty() ? "" : unclear.back());
}

TEST_F(ConversionViewTest, HelpAsksForTopicZeroOfTheHelpFile) {
    convert(THERMAL_CONDUCTIVITY, 0, 1.0f);
    HWND dialog = 0;
    runModal(new ViewUnitsDlg(owner, "VIEW"), [&](HWND dlg) {
        dialog = dlg;
        plmr::testing::click(GetDlgItem(dlg, ID_HELP));
    });
    const auto& calls = plmr::testing::recordedWinHelpCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].hwnd, dialog);
    EXPECT_EQ(calls[0].file, "plmrhelp.hlp");
    EXPECT_EQ(calls[0].command, UINT(HELP_CONTEXT));
    EXPECT_EQ(calls[0].data, 0u);
}

} // namespace

// pelmora-convert prints what Copy puts on the clipboard: the same lines, computed by the
// result dialog and copied by its list, for values entered in units of a table of cases.
TEST_F(ConversionViewTest, PelmoraConvertPrintsWhatCopyPutsOnTheClipboard) {
    constexpr int LENGTH = 0;
    constexpr int AREA = 1;
    constexpr int TEMPERATURE = 21;
    struct Case {
        const char* what;
        int dimension;
        int unit;
        const char* value;
    } const cases[] = {
        {"Temperature from Celsius", TEMPERATURE, 0, "0"},
        {"Temperature from Fahrenheit", TEMPERATURE, 2, "32"},
        {"Temperature from kelvin, below zero Celsius", TEMPERATURE, 1, "-5"},
        {"twenty units, two columns in their window", LENGTH, 8, "100"},
        {"the exponent format, large", LENGTH, 0, "1e6"},
        {"the exponent format, small", LENGTH, 3, "0.000001"},
        {"a negative value", AREA, 2, "-1.5"},
        {"text after the number, as the field ignores it", THERMAL_CONDUCTIVITY, 3, "2.5 W"},
    };
    AnsiToUtf8 utf8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LT(c.unit, Pwv->Dimension(c.dimension).NumberOfConversions());
        const std::string unit = utf8.convert(Pwv->Dimension(c.dimension).Units(c.unit)).value();
        const std::string dimension = utf8.convert(Pwv->Name(c.dimension)).value();

        plmr::testing::recordMessageBoxes(
            [](const plmr::testing::MessageBoxCall&) { return IDOK; });
        convert(c.dimension, c.unit, readDecimalNumber(c.value));
        auto* view = new ViewUnitsDlg(owner, "VIEW");
        runModal(view, [&](HWND dlg) { EXPECT_EQ(view->LBoxID_VIEW->Copy(dlg), 1); });
        const std::string copied = plmr::testing::systemClipboardText();

        std::ostringstream out, err;
        EXPECT_EQ(runPelmoraConvert(
                      {"--table", "plmr.dat", "--dimension", dimension, c.value, unit}, out, err),
                  0)
            << err.str();
        EXPECT_EQ(out.str(), copied);
        EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'),
                  Pwv->Dimension(c.dimension).NumberOfConversions());
    }

    // A few lines as they read, so that both cannot drift together.
    std::ostringstream out, err;
    const std::string celsius = Pwv->Dimension(TEMPERATURE).Units(0);
    const std::string fahrenheit = Pwv->Dimension(TEMPERATURE).Units(2);
    runPelmoraConvert({"--table", "plmr.dat", "0", celsius}, out, err);
    EXPECT_NE(out.str().find("0.000000E+00 " + celsius + " = 31.99998 " + fahrenheit + "\n"),
              std::string::npos)
        << out.str();
    std::ostringstream inches, ignored;
    runPelmoraConvert({"--table", "plmr.dat", "100", "inch"}, inches, ignored);
    EXPECT_NE(inches.str().find(" 100.000 inch =  100.000 inch\n"), std::string::npos)
        << inches.str();
    EXPECT_NE(inches.str().find(" 100.000 inch =  254.000 centimetre\n"), std::string::npos)
        << inches.str();
}

// Names in windows-1252, a byte the code page leaves undefined among them, come out as the
// clipboard has them.
TEST_F(ConversionViewTest, PelmoraConvertWritesNamesAsTheClipboardHasThem) {
    const std::string path = testing::TempDir() + "/pelmora-convert-names.dat";
    std::ofstream(path, std::ios::binary)
        << "1\n"
        << "Odd                        2\n"
        << "base                                 1\n"
        << "caf\xE9 \x81 \x80 unit" << std::string(37 - 13, ' ') << "2\n";
    PelmoraClass* const shipped = Pwv;
    PelmoraClass odd(path.c_str());
    Pwv = &odd;
    plmr::testing::recordMessageBoxes([](const plmr::testing::MessageBoxCall&) { return IDOK; });
    convert(0, 0, 1.0f);
    auto* view = new ViewUnitsDlg(owner, "VIEW");
    runModal(view, [&](HWND dlg) { EXPECT_EQ(view->LBoxID_VIEW->Copy(dlg), 1); });
    Pwv = shipped;
    const std::string copied = plmr::testing::systemClipboardText();

    std::ostringstream out, err;
    EXPECT_EQ(runPelmoraConvert({"--table", path, "1", "base"}, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), copied);
    EXPECT_EQ(out.str(), " 1.00000 base =  1.00000 base\n"
                         " 1.00000 base =  2.00000 caf\u00e9 \u0081 \u20ac unit\n");
}
