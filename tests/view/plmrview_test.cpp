#include "view_fixture.h"

#include <plmrcalc.h>
#include <plmrview.h>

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
        shown = listLines(GetDlgItem(dlg, ID_LISTBOX));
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
        EXPECT_EQ(client.bottom % row, 0) << "a line shows cut at the bottom";
        EXPECT_LT(client.bottom / row, Pwv->NumberOfConversions());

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
