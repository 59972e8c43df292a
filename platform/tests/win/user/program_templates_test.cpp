// The program's own dialog templates, "ABOUT" and "VIEW", built with the
// custom controls of bwcc.dll as the program builds them.
#include "user_fixture.h"

#include "plmr_testing/kernel.h"
#include "user/user_internal.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace {

BOOL plainDialogProc(HWND, UINT msg, WPARAM, LPARAM) {
    return msg == WM_INITDIALOG;
}

class ProgramTemplates : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        plmr::testing::setModuleDirectory(PELMORA_STAGE_MODULES);
        owner = topLevel(800, 600, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    }
    void TearDown() override {
        UserTest::TearDown();
        if (bwcc >= 32)
            FreeLibrary(bwcc);
        plmr::testing::setModuleDirectory("");
    }
    void loadControls() {
        bwcc = LoadLibrary("bwcc.dll");
        ASSERT_GE(bwcc, 32) << "bwcc.dll is built into " << PELMORA_STAGE_MODULES;
    }
    HWND owner = 0;
    HINSTANCE bwcc = 0;
};

RECT placeIn(HWND hdlg, int id) {
    RECT r{-1, -1, -1, -1};
    const HWND control = GetDlgItem(hdlg, id);
    if (!control)
        return r;
    GetWindowRect(control, &r);
    POINT origin{0, 0};
    ClientToScreen(hdlg, &origin);
    return RECT{r.left - origin.x, r.top - origin.y, r.right - r.left, r.bottom - r.top};
}

TEST_F(ProgramTemplates, WithoutTheCustomControlsTheDialogsCannotBeMade) {
    EXPECT_EQ(CreateDialog(program(), "ABOUT", owner, plainDialogProc), 0);
    EXPECT_EQ(DialogBox(program(), "VIEW", owner, plainDialogProc), -1);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(ProgramTemplates, TheViewDialogIsLaidOutInItsFontsDialogUnits) {
    loadControls();
    const HWND hdlg = CreateDialog(program(), "view", owner, plainDialogProc);
    ASSERT_NE(hdlg, 0);
    char caption[64];
    GetWindowText(hdlg, caption, sizeof caption);
    EXPECT_STREQ(caption, "View - Print - Copy");
    // Courier New 10 points: Liberation Mono at 13 pixels, 8 x 15 base units.
    struct Expected {
        int id;
        RECT units; // x, y, width, height
    };
    const Expected expected[] = {
        {IDOK, {9, 135, 32, 20}},  {998, {51, 135, 32, 20}},  {321, {114, 132, 32, 20}},
        {320, {159, 132, 32, 20}}, {322, {204, 132, 32, 20}}, {1003, {0, 126, 303, 3}},
        {323, {5, 21, 291, 99}},   {324, {68, 6, 159, 9}},    {1000, {96, 126, 1, 48}},
        {325, {249, 132, 32, 20}},
    };
    for (const Expected& e : expected) {
        const RECT r = placeIn(hdlg, e.id);
        EXPECT_EQ(r.left, e.units.left * 8 / 4) << e.id;
        EXPECT_EQ(r.top, e.units.top * 15 / 8) << e.id;
        if (e.id >= 320 && e.id <= 325 && e.id != 323 && e.id != 324)
            continue; // the custom buttons size themselves to their faces
        EXPECT_EQ(r.right, e.units.right * 8 / 4) << e.id;
        if (e.id == 323)
            continue; // the list box shrinks to whole rows: below
        EXPECT_EQ(r.bottom, e.units.bottom * 15 / 8) << e.id;
    }
    // 99 units are 185 pixels, 183 inside the border, 167 above the horizontal scroll bar:
    // eleven rows of 15, and 2 pixels to spare.
    const HWND list = GetDlgItem(hdlg, 323);
    EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 15);
    EXPECT_EQ(placeIn(hdlg, 323).bottom, 2 + 11 * 15 + GetSystemMetrics(SM_CYHSCROLL));
    RECT client;
    GetClientRect(hdlg, &client);
    EXPECT_EQ(client.right, 302 * 8 / 4);
    EXPECT_EQ(client.bottom, 173 * 15 / 8);
}

TEST_F(ProgramTemplates, TheAboutDialogUsesTheSystemFontsDialogUnits) {
    loadControls();
    const HWND hdlg = CreateDialog(program(), "ABOUT", owner, plainDialogProc);
    ASSERT_NE(hdlg, 0);
    const int cx = LOWORD(GetDialogBaseUnits());
    const int cy = HIWORD(GetDialogBaseUnits());
    const RECT line = placeIn(hdlg, 101); // the first control with id 101: the dip line
    EXPECT_EQ(line.left, 0);
    EXPECT_EQ(line.top, 120 * cy / 8);
    EXPECT_EQ(line.right, 142 * cx / 4);
    RECT client;
    GetClientRect(hdlg, &client);
    EXPECT_EQ(client.right, 142 * cx / 4);
    EXPECT_EQ(client.bottom, 155 * cy / 8);
    const RECT ok = placeIn(hdlg, IDOK);
    EXPECT_EQ(ok.left, 55 * cx / 4);
    EXPECT_EQ(ok.top, 127 * cy / 8);
}

// Each centred line of the About box fits its static on one line: the stand-in
// for the System font is wider than the original's, and the dialog units
// taken from its letters make room for it.
TEST_F(ProgramTemplates, TheAboutBoxsCentredLinesEachFitOnOneLine) {
    loadControls();
    const HWND hdlg = CreateDialog(program(), "ABOUT", owner, plainDialogProc);
    ASSERT_NE(hdlg, 0);
    const QList<QLabel*> labels = plmr::user::widgetFromHandle(hdlg)->findChildren<QLabel*>();
    std::vector<std::string> texts;
    for (const QLabel* label : labels) {
        texts.push_back(label->text().toStdString());
        const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
        EXPECT_LE(needed, label->width()) << label->text().toStdString();
        EXPECT_EQ(label->heightForWidth(label->width()), label->heightForWidth(10000))
            << label->text().toStdString() << " wraps";
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"2026", "Pelmora contributors", "Unit Conversion",
                                               "Version 1.0, August 1993"}));
}

TEST_F(ProgramTemplates, EscapeEndsTheViewDialogWithCancel) {
    loadControls();
    plmr::testing::runOnNextModal(
        [](HWND hdlg) { plmr::testing::pressKey(GetDlgItem(hdlg, IDOK), VK_ESCAPE); });
    EXPECT_EQ(DialogBox(program(), "VIEW", owner,
                        [](HWND h, UINT m, WPARAM w, LPARAM) -> BOOL {
                            if (m == WM_COMMAND && w == IDCANCEL) {
                                EndDialog(h, IDCANCEL);
                                return TRUE;
                            }
                            return m == WM_INITDIALOG;
                        }),
              IDCANCEL);
}

} // namespace
