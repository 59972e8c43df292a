#include "view_fixture.h"

#include <cstring>

namespace {

using PagedViewTest = ViewTest;

TMessage click(WORD code = BN_CLICKED) {
    return TMessage(0, WM_COMMAND, ID_NEXTPAGE, MAKELONG(0, code));
}

TEST_F(PagedViewTest, PagesWrapBothWays) {
    enum Move { Next, Last };
    struct Case {
        const char* name;
        int page, pages;
        Move move;
        WORD code;
        int expected;
    };
    const Case cases[] = {
        {"next within", 1, 3, Next, BN_CLICKED, 2},
        {"next from the last page", 3, 3, Next, BN_CLICKED, 1},
        {"previous within", 3, 3, Last, BN_CLICKED, 2},
        {"previous from the first page", 1, 3, Last, BN_CLICKED, 3},
        {"next with one page", 1, 1, Next, BN_CLICKED, 1},
        {"previous with one page", 1, 1, Last, BN_CLICKED, 1},
        {"next, not a click", 1, 3, Next, 1, 1},
        {"previous, not a click", 2, 3, Last, 5, 2},
    };
    TVIEWDlg view(owner, "VIEW");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.page = std::int16_t(c.page);
        view.number_pages = std::int16_t(c.pages);
        TMessage msg = click(c.code);
        if (c.move == Next)
            view.NEXT(msg);
        else
            view.LAST(msg);
        EXPECT_EQ(view.page, c.expected);
    }
}

TEST_F(PagedViewTest, ItsOwnSetUpAttachesNothing) {
    auto* view = new TVIEWDlg(owner, "VIEW");
    HWND dialog = 0;
    runModal(view, [&](HWND dlg) {
        dialog = dlg;
        EXPECT_EQ(windowText(dlg), "View - Print - Copy");
        EXPECT_EQ(view->LBoxID_VIEW->HWindow, 0);
        EXPECT_EQ(view->Page_ID->HWindow, 0);
        EXPECT_NE(GetDlgItem(dlg, ID_LISTBOX), 0) << "the template's list is there all the same";
    });
    EXPECT_NE(dialog, 0);
}

TEST_F(PagedViewTest, OnlyClicksAct) {
    const std::string log = useRecorder();
    bool deleted = false;
    auto* view = new TFilledView(owner, {"a", "b", "c"}, &deleted);
    std::strcpy(view->help_file, "plmrhelp.hlp");
    view->help_topic = -2;
    const int result = runModal(
        view,
        [&](HWND dlg) {
            for (int id : {IDOK, IDCANCEL, ID_HELP, ID_PRINT, ID_COPY})
                notify(dlg, id, 1);
            EXPECT_TRUE(IsWindow(dlg));
            EXPECT_FALSE(IsWindowEnabled(owner->HWindow)) << "the dialog ended";
            EXPECT_TRUE(plmr::testing::recordedWinHelpCalls().empty());
            EXPECT_TRUE(plmr::testing::recordedMessageBoxes().empty());
            EXPECT_EQ(readFile(log), "");

            notify(dlg, ID_HELP, BN_CLICKED);
            ASSERT_EQ(plmr::testing::recordedWinHelpCalls().size(), 1u);
            const auto& help = plmr::testing::recordedWinHelpCalls()[0];
            EXPECT_EQ(help.hwnd, dlg);
            EXPECT_EQ(help.file, "plmrhelp.hlp");
            EXPECT_EQ(help.command, UINT(HELP_CONTEXT));
            EXPECT_EQ(help.data, DWORD(0xFFFFFFFE)) << "the topic is widened with its sign";

            plmr::testing::click(GetDlgItem(dlg, ID_COPY));
            plmr::testing::click(GetDlgItem(dlg, ID_PRINT));
            const auto& boxes = plmr::testing::recordedMessageBoxes();
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[0].caption, "COPY");
            EXPECT_EQ(boxes[1].caption, "PRINT");
            EXPECT_EQ(plmr::testing::systemClipboardText(), "a\nb\nc\n");
            EXPECT_NE(readFile(log).find("TEXT 0 200 \"        a\""), std::string::npos);

            plmr::testing::click(GetDlgItem(dlg, IDOK));
        },
        Ending::ByInside);
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(deleted);
}

TEST_F(PagedViewTest, TheCloseBoxEndsItLikeCancel) {
    bool deleted = false;
    const int result = runModal(
        new TFilledView(owner, {"a"}, &deleted), [&](HWND dlg) { plmr::testing::closeBox(dlg); },
        Ending::ByInside);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(IsWindowEnabled(owner->HWindow));
}

} // namespace
